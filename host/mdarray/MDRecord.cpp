/*
 * Turns field values into the bytes that cells hold and back, and offers the checked functions
 * that read and change records. Setting converts the value with encodeCell, then hands the bytes
 * to the cells or, for a stored record, to its owner. Reading goes through MDRGetVal and
 * cellValue. A field supplies only its number there; the type comes from the record's own
 * structure, which must therefore describe each cell.
 */
#include "MDRecord.h"

#include "ArrayStore.h"
#include "Cells.h"

#include <cmath>
#include <cstring>
#include <strings.h>

namespace {

// The type and null bytes come first in the packed MDRVar, so a number's bytes start here whatever
// its width.
constexpr std::size_t valueOffset = 2;

MDRVar presentValue(MDRFldType type)
{
    MDRVar value;
    value.type = type;
    value.isNull = 0;
    return value;
}

bool holds(const MDRData* record, const MDRField* field)
{
    return record && field && field->number < record->cells.size();
}

} // namespace

// The result is a view, not a copy: a text's bytes stay the caller's, while a number's lie in
// `number`, which must outlive the result. A text for a number field, or the reverse, gives
// nullopt. A real 3.7 for an MDR_INT16 field is cut to 3 and gives two bytes.
std::optional<std::string_view> encodeCell(const MDRVar& value, MDRFldType type, MDRVar& number)
{
    const std::size_t width = numberWidth(type);
    if (value.isBytes() != (width == 0))
        return std::nullopt;
    if (value.isBytes())
        return value.toBytes();
    const bool real = type == MDR_FLOAT || type == MDR_DOUBLE;
    number = real ? MDRVar::ofReal(value.toReal(), type) : MDRVar::ofInteger(value.toInteger(), type);
    return std::string_view(reinterpret_cast<const char*>(&number) + valueOffset, width);
}

// Narrow types keep the low bits, so 300 as MDR_UINT8 becomes 44. A type that is no integer gives
// a null.
MDRVar MDRVar::ofInteger(std::int64_t number, MDRFldType type)
{
    MDRVar value = presentValue(type);
    switch (type) {
    case MDR_BOOL: value.u8 = number != 0; break;
    case MDR_UINT8:
    case MDR_INT8: value.u8 = static_cast<std::uint8_t>(number); break;
    case MDR_INT16: value.i16 = static_cast<std::int16_t>(number); break;
    case MDR_INT32: value.i32 = static_cast<std::int32_t>(number); break;
    case MDR_INT64: value.i64 = number; break;
    default: return {};
    }
    return value;
}

MDRVar MDRVar::ofReal(double number, MDRFldType type)
{
    MDRVar value = presentValue(type);
    if (type == MDR_FLOAT)
        value.f32 = static_cast<float>(number);
    else
        value.f64 = number;
    return value;
}

MDRVar MDRVar::ofBytes(std::string_view text, MDRFldType type)
{
    MDRVar value = presentValue(type);
    value.bytes = {static_cast<std::uint32_t>(text.size()), text.data()};
    return value;
}

std::int64_t MDRVar::toInteger() const
{
    switch (hasValue() ? type : MDR_NONE) {
    case MDR_BOOL: return u8 != 0;
    case MDR_UINT8: return u8;
    case MDR_INT8: return i8;
    case MDR_INT16: return i16;
    case MDR_INT32: return i32;
    case MDR_INT64: return i64;
    case MDR_FLOAT:
    // Converting a real beyond the range is undefined in C++, so it gives 0, as does a NaN, which
    // fails the comparison. Otherwise the fraction is dropped: -2.9 gives -2.
    case MDR_DOUBLE: return std::abs(toReal()) < 0x1p63 ? static_cast<std::int64_t>(toReal()) : 0;
    default: return 0;
    }
}

// Goes on to toInteger only for a null or a value that is not real, and toInteger comes back only
// for a real with a value, so the two cannot circle.
double MDRVar::toReal() const
{
    if (hasValue() && isReal())
        return type == MDR_FLOAT ? f32 : f64;
    return static_cast<double>(toInteger());
}

std::string_view MDRVar::toBytes() const
{
    return hasValue() && isBytes() && bytes.data ? std::string_view(bytes.data, bytes.length) : std::string_view();
}

MDRVar cellValue(const MDRData::Cell& cell, MDRFldType type)
{
    MDRVar value;
    value.type = type;
    value.isNull = cell.isNull;
    if (cell.isNull)
        return value;
    if (value.isBytes())
        return MDRVar::ofBytes(cell.bytes(), type);
    std::memcpy(reinterpret_cast<char*>(&value) + valueOffset, cell.data(), numberWidth(type));
    return value;
}

MDXCliParam::MDXCliParam(int structureId, const std::vector<MDRFldType>& fieldTypes)
{
    type.id = structureId;
    type.fields.reserve(fieldTypes.size());
    for (MDRFldType fieldType : fieldTypes)
        type.fields.push_back({{}, fieldType, static_cast<std::uint8_t>(type.fields.size())});
    // The record points into this same object, so a copied object would refer to the other's
    // structure.
    record.type = &type;
    record.cells.resize(fieldTypes.size());
}

const MDRField* MDRFldByName(const MDRType* type, const char* name)
{
    if (!type || !name)
        return nullptr;
    for (const MDRField& field : type->fields) {
        if (strcasecmp(field.name.c_str(), name) == 0)
            return &field;
    }
    return nullptr;
}

const MDRField* MDRFldByNum(const MDRType* type, int number)
{
    return type && number >= 0 && number < type->fieldCount() ? &type->fields[number] : nullptr;
}

int MDRGetVal(const MDRField* field, const MDRData* record, MDRVar* out)
{
    // A failed read still leaves a null in `out`, which lets the getters below ignore the result
    // code.
    if (!holds(record, field)) {
        *out = {};
        return MD_BAD_ARGUMENT;
    }
    *out = cellValue(record->cells[field->number], record->type->fields[field->number].type);
    return MD_OK;
}

int MDRSetVal(const MDRField* field, MDRData* record, const MDRVar* value)
{
    if (!holds(record, field))
        return MD_BAD_ARGUMENT;
    const bool isNull = !value->hasValue();
    // Holds the converted number that `bytes` points to until the cell has copied it.
    MDRVar number;
    const auto bytes =
        isNull ? std::string_view() : encodeCell(*value, record->type->fields[field->number].type, number);
    if (!bytes)
        return MD_BAD_ARGUMENT;
    const CellValue cell{*bytes, isNull, record->cells[field->number].isSet};
    // A serial other than 0 means that the record is stored; its owner then makes the change, so
    // that the keys follow.
    if (record->serial)
        record->owner->replaceCell(record, field->number, cell);
    else
        record->cells.set(field->number, cell);
    return MD_OK;
}

int MDRGetAsInt32(const MDRField* field, const MDRData* record, int* out)
{
    MDRVar value;
    MDRGetVal(field, record, &value);
    *out = static_cast<int>(value.toInteger());
    // A bad field or record also ends here as MD_NO_VALUE, with 0 in `out`.
    return value.hasValue() && !value.isBytes() ? MD_OK : MD_NO_VALUE;
}

int MDRGetTextPtr(const MDRField* field, const MDRData* record, const char** out)
{
    int length = 0;
    return MDRGetTextRef(field, record, &length, out);
}

int MDRGetTextRef(const MDRField* field, const MDRData* record, int* length, const char** data)
{
    MDRVar value;
    MDRGetVal(field, record, &value);
    *length = static_cast<int>(value.toBytes().size());
    *data = value.toBytes().data();
    // An empty text still points at its zero byte in the cell and gives MD_OK with length 0; a
    // null or a number leaves the pointer null.
    return *data ? MD_OK : MD_NO_VALUE;
}

int MDRIsNull(const MDRField* field, const MDRData* record, bool* out)
{
    *out = !holds(record, field) || record->cells[field->number].isNull;
    return holds(record, field) ? MD_OK : MD_BAD_ARGUMENT;
}

int MDRSetUser(const MDRField* field, MDRData* record, int isSet)
{
    if (!holds(record, field))
        return MD_BAD_ARGUMENT;
    record->cells.mark(field->number, isSet != 0);
    return MD_OK;
}

int MDRIsUser(const MDRField* field, const MDRData* record, bool* out)
{
    *out = holds(record, field) && record->cells[field->number].isSet;
    return holds(record, field) ? MD_OK : MD_BAD_ARGUMENT;
}

int MDRSetFlags(MDRData* record, int flags)
{
    if (!record)
        return MD_BAD_ARGUMENT;
    record->flags = static_cast<std::uint8_t>(flags);
    return MD_OK;
}

int MDRGetFlags(const MDRData* record)
{
    return record ? record->flags : 0;
}
