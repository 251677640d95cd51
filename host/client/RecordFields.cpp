/*
 * Field access resolves a FieldRef against the structure of the given record, then reads through
 * valueOf or writes through setFieldValue, which also marks the field; setField first converts and
 * refuses what does not fit. For look-ups, a Probe turns the wanted values into stored form:
 * recordsWith returns all matches, and findRecord seeks the first where it can. KeyLinkIndex does
 * without the search keys and hashes the key bytes itself.
 */
#include "RecordFields.h"

#include <optional>

namespace {

/// The values of a look-up, with the encoded texts that they point into.
class Probe
{
public:
    explicit Probe(const QVariantList& leading)
    {
        for (const QVariant& value : leading)
            values.push_back(convert(value));
    }

    std::vector<MDRVar> values;
    bool canMatch = true; // "?" in place of a foreign character could find another record

private:
    MDRVar convert(const QVariant& value)
    {
        switch (value.type()) {
        case QVariant::Invalid: return {};
        case QVariant::Double: return MDRVar::ofReal(value.toDouble());
        case QVariant::ByteArray: return keep(value.toByteArray());
        // One text that cannot be converted spoils the whole look-up, so callers test canMatch
        // before they use the values.
        case QVariant::String: canMatch &= isServerText(value.toString()); return keep(toServerText(value.toString()));
        default: return MDRVar::ofInteger(value.toLongLong(), MDR_INT64);
        }
    }

    // The values point into the texts kept here. When the vector grows, the QByteArrays move but
    // their characters stay where they are, so earlier values remain good as long as the Probe
    // lives.
    MDRVar keep(QByteArray text) { return MDRVar::ofBytes(viewOf(m_texts.emplace_back(std::move(text)))); }

    std::vector<QByteArray> m_texts;
};

std::optional<MDRVar> toNumber(const QVariant& value, MDRFldType type)
{
    if (type == MDR_BOOL)
        return MDRVar::ofInteger(value.toBool(), type);
    bool ok = false;
    if (type == MDR_FLOAT || type == MDR_DOUBLE) {
        const double real = value.toDouble(&ok);
        // Infinity and NaN are refused as well as texts that are not numbers.
        return ok && qIsFinite(real) ? std::optional(MDRVar::ofReal(real, type)) : std::nullopt;
    }
    const qlonglong whole = value.toLongLong(&ok);
    const MDRVar number = MDRVar::ofInteger(whole, type);
    // The number is read back to catch a value that the field's type cannot hold, such as
    // 3000000000 for MDR_INT32.
    return ok && number.toInteger() == whole ? std::optional(number) : std::nullopt;
}

} // namespace

const MDRField* FieldRef::in(const MDRData* record) const
{
    if (!record)
        return nullptr;
    // A FieldRef only points to its name, so it must not outlive the text it was made from.
    return m_name ? MDRFldByName(record->type, m_name) : MDRFldByNum(record->type, m_number);
}

MDRVar valueOf(const MDRData* record, FieldRef field)
{
    MDRVar value;
    MDRGetVal(field.in(record), record, &value);
    return value;
}

bool isNull(const MDRData* record, FieldRef field)
{
    bool null = true;
    MDRIsNull(field.in(record), record, &null);
    return null;
}

bool isMarked(const MDRData* record, FieldRef field)
{
    bool marked = false;
    MDRIsUser(field.in(record), record, &marked);
    return marked;
}

QString textOf(const MDRData* record, FieldRef field)
{
    return fromServerText(valueOf(record, field).toBytes());
}

QByteArray bytesOf(const MDRData* record, FieldRef field)
{
    const std::string_view bytes = valueOf(record, field).toBytes();
    return QByteArray(bytes.data(), static_cast<int>(bytes.size()));
}

int intOf(const MDRData* record, FieldRef field)
{
    // Narrows to int; for larger values in an MDR_INT64 field use variantOf or valueOf.
    return static_cast<int>(valueOf(record, field).toInteger());
}

bool boolOf(const MDRData* record, FieldRef field)
{
    return valueOf(record, field).toInteger() != 0;
}

QVariant variantOf(const MDRData* record, FieldRef field)
{
    const MDRVar value = valueOf(record, field);
    if (!value.hasValue())
        return {};
    if (value.isBytes())
        return fromServerText(value.toBytes());
    if (value.isReal())
        return value.toReal();
    // Comes before the integer cases, or a flag would be returned as the number 1.
    if (value.type == MDR_BOOL)
        return value.toInteger() != 0;
    if (value.type == MDR_INT64)
        return static_cast<qlonglong>(value.toInteger());
    return static_cast<int>(value.toInteger());
}

QString keyOf(const MDRData* record)
{
    return textOf(record, KeyLinkField);
}

bool setField(MDRData* record, FieldRef field, const QVariant& value)
{
    const MDRField* target = field.in(record);
    if (!target)
        return false;
    if (!value.isValid())
        return setFieldValue(record, target->number, MDRVar());
    // This relies on the order of the type codes: everything below MDR_TEXT is treated as a
    // number.
    if (target->type < MDR_TEXT) {
        const auto number = toNumber(value, target->type);
        return number && setFieldValue(record, target->number, *number);
    }
    // The temporary array lives until the end of the statement. Keeping the view in a variable of
    // its own would leave it pointing to freed bytes.
    if (value.type() == QVariant::ByteArray)
        return setFieldValue(record, target->number, MDRVar::ofBytes(viewOf(value.toByteArray())));
    const QString text = value.toString();
    return isServerText(text) && setFieldValue(record, target->number, MDRVar::ofBytes(viewOf(toServerText(text))));
}

bool setFieldValue(MDRData* record, FieldRef field, const MDRVar& value)
{
    const MDRField* target = field.in(record);
    // The mark is set only after the value was written, so a failed write does not mark the field.
    return MDRSetVal(target, record, &value) == MD_OK && MDRSetUser(target, record, 1) == MD_OK;
}

bool addField(CMDArray& table, const QByteArray& name, MDRFldType type, int size)
{
    // The size is narrowed to eight bits, so it must lie between 0 and 255. The name is cut if it
    // does not fit with its closing zero.
    MDFieldDescriptor field{{}, static_cast<std::uint8_t>(size), type};
    qstrncpy(field.name, name.constData(), sizeof field.name);
    table.resultCode = MDAFldAdd(table.arrayHandle, 1, &field);
    return table.resultCode == MD_OK;
}

MDRData* findByKey(const CMDArray& table, const QString& key)
{
    return findRecord(table, ByKeyLink, {key});
}

KeyLinkIndex::KeyLinkIndex(const CMDArray& table)
{
    const std::vector<MDRData*> records = allRecords(table);
    m_records.reserve(records.size());
    for (MDRData* record : records) {
        // A record without a key is left out. For equal keys emplace keeps the entry that is
        // there, which is the first posted.
        const MDRVar key = valueOf(record, KeyLinkField);
        if (key.hasValue())
            m_records.emplace(key.toBytes(), record);
    }
}

MDRData* KeyLinkIndex::find(std::string_view key) const
{
    const auto found = m_records.find(key);
    return found != m_records.end() ? found->second : nullptr;
}

std::vector<MDRData*> recordsWith(const CMDArray& table, int key, const QVariantList& leading)
{
    const Probe probe(leading);
    if (!probe.canMatch)
        return {};
    return MDARecRangeV(table.arrayHandle, key, probe.values.data(), leading.size());
}

MDRData* findRecord(const CMDArray& table, int key, const QVariantList& leading)
{
    Probe probe(leading);
    const int keyFields = MDAKeyFldCount(table.arrayHandle, key);
    // Too many values must be turned away here, since the resize below would silently drop the
    // surplus conditions.
    if (!probe.canMatch || leading.size() > keyFields)
        return nullptr;
    // A seek would not compare a null at the end.
    if (leading.isEmpty() || !leading.last().isValid()) {
        const auto records = recordsWith(table, key, leading);
        return records.empty() ? nullptr : records.front();
    }
    // The seek is given a value for each key field. For a key of three fields and the one value
    // "A" this makes "A", null, null, and as nulls at the end are not compared, the first record
    // with "A" matches.
    probe.values.resize(keyFields);
    return MDARecSeekV(table.arrayHandle, key, probe.values.data(), nullptr);
}
