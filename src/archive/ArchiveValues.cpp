#include "ArchiveValues.h"

#include "ColourTable.h"

#include <QObject>

#include <cmath>

namespace {

// QVariant would take any other text for true.
bool isTruthValue(const QVariant& value)
{
    return value.type() != QVariant::String ||
           QStringList{"true", "false", "1", "0"}.contains(value.toString(), Qt::CaseInsensitive);
}

QString refusalText(MDRFldType type, const QString& entered)
{
    if (type >= MDR_TEXT)
        return unstorableTextMessage();
    if (type == MDR_BOOL)
        return QObject::tr("Значение \"%1\" не подходит: ожидается true или false.").arg(entered);
    return QObject::tr("Значение \"%1\" не является допустимым числом.").arg(entered);
}

// The numbers of these tables are counts, periods, depths, bit numbers, priorities, colours and the keys of
// enumerations: none means anything below 0, while 0 keeps the meaning that each field gives it.
bool isNegative(const MDRVar& value)
{
    return value.hasValue() && !value.isBytes() && value.type != MDR_BOOL &&
           (value.isReal() ? value.toReal() < 0 : value.toInteger() < 0);
}

// The high byte of a colour is always zero.
constexpr int maxColour = colourInteger(255, 255, 255);

} // namespace

EnteredValue::EnteredValue(const MDRField* field, const QVariant& entered)
    : m_holder(0, {field ? field->type : MDR_TEXT})
{
    if (!field)
        m_refusal = QObject::tr("В таблице нет такого поля.");
    else if ((field->type == MDR_BOOL && !isTruthValue(entered)) || !setField(&m_holder.record, 0, entered))
        m_refusal = refusalText(field->type, entered.toString());
    else if (isNegative(value()))
        m_refusal =
            QObject::tr("Значение \"%1\" не подходит: число не может быть отрицательным.").arg(entered.toString());
    else if (field->name == "color" && value().toInteger() > maxColour)
        m_refusal = QObject::tr("Значение \"%1\" не подходит: цвет не может быть больше %2.")
                        .arg(entered.toString())
                        .arg(maxColour);
}

int CompareMDRVar(const MDRVar& a, const MDRVar& b)
{
    constexpr double tolerance = 0.0001;
    if (a.type != b.type || a.hasValue() != b.hasValue())
        return 1;
    if (a.isBytes())
        return a.toBytes().compare(b.toBytes());
    return a.isReal() ? std::abs(a.toReal() - b.toReal()) >= tolerance : a.toInteger() != b.toInteger();
}
