/*
 * Turns a table's fields into the rows of a passport by joining each with its record in the
 * descriptions. The method of() walks the fields in their order, leaves out those that are hidden
 * or not described, and lets describe settle caption, choices and editability. setDescriptions
 * must come first, since without descriptions there are no rows; setMenus supplies the choices of
 * the menu field.
 */
#include "DescribedFields.h"

#include "RecordFields.h"

#include <QDateTime>

namespace {

constexpr int ByTableAndName = 1;

// As in "ENUM=1=Первый,2=Второй".
FieldChoices enumerated(const QString& parameters)
{
    FieldChoices choices;
    // "X=5;ENUM=1=A,2=B;Y=6" is cut down to "1=A,2=B" and gives the values 1 and 2. A text without
    // "ENUM=" gives no choices.
    for (const QString& item : parameters.section("ENUM=", 1).section(';', 0, 0).split(',', Qt::SkipEmptyParts))
        choices.append({item.section('=', 0, 0).toInt(), item.section('=', 1).trimmed()});
    return choices;
}

} // namespace

QString DescribedField::text(const QVariant& value) const
{
    if (value.type() == QVariant::Bool)
        return value.toBool() ? QObject::tr("Да") : QObject::tr("Нет");
    if (!isTime)
        return choiceText(choices, value);
    const qint64 seconds = MDRVar::ofReal(value.toDouble()).toInteger();
    // Zero seconds show as an empty text, not as a date in 1970.
    return seconds ? QDateTime::fromSecsSinceEpoch(seconds).toString("dd.MM.yyyy hh:mm") : QString();
}

void DescribedFields::setMenus(const CMDArray& menuFolder)
{
    // The list starts with an invalid value and an empty text, so that no menu can be chosen too.
    m_menus = {FieldChoice()};
    for (const MDRData* menu : allRecords(menuFolder)) {
        if (!boolOf(menu, "isFolder"))
            m_menus.append({keyOf(menu), textOf(menu, "caption")});
    }
}

QVector<DescribedField> DescribedFields::of(const CModelTable& table, const PassportRules& rules) const
{
    QVector<DescribedField> fields;
    for (int number = 0; number < table.array.FldCount(); ++number) {
        const MDRField& field = *MDRFldByNum(table.array.arrayHandle, number);
        if (!rules.hidden.contains(field.name.c_str()) && description(table.name, field.name.c_str()))
            fields.append(describe(table.name, field, rules));
    }
    return fields;
}

FieldChoices DescribedFields::choices(const std::string& table, const QByteArray& field) const
{
    return field == "MenuFolderKey" ? m_menus : enumerated(textOf(description(table, field), "param"));
}

const MDRData* DescribedFields::description(const std::string& table, const QByteArray& field) const
{
    const QByteArray tableKey = QByteArray::fromStdString("$Tbl_" + table);
    return m_descriptions ? findRecord(*m_descriptions, ByTableAndName, {tableKey, field}) : nullptr;
}

// Keys and numbers tie records together, so they are chosen from a list or not edited at all.
DescribedField DescribedFields::describe(const std::string& table, const MDRField& field,
                                         const PassportRules& rules) const
{
    const QByteArray name = field.name.c_str();
    const MDRData* described = description(table, name);
    const QString type = textOf(described, "FieldsTypeKey");
    DescribedField row{name, rules.captions.value(name, textOf(described, "nameLoc")), textOf(described, "hint"),
                       choices(table, name), type.endsWith("DATETIME")};
    // Text may be typed freely unless its described type names a GUID; other fields need choices
    // to be editable. A read-only rule overrides both.
    const bool freeText = field.type >= MDR_TEXT && !type.contains("GUID");
    row.editable = (freeText || !row.choices.isEmpty()) && !rules.readOnly.contains(name);
    return row;
}
