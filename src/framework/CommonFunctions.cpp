/*
 * Converts record values to Qt values and back, and cuts or joins small texts for display. Texts
 * pass between the server's one-byte encoding and Unicode on the way. MDRVar2QVar keeps the
 * value's type, while MDRVar2QVar_S prepares it for a cell and formats numbers itself.
 */
#include "CommonFunctions.h"

// Set during static initialisation, whose order between source files is not fixed, so static
// initialisers elsewhere must not use it.
QTextCodec* const loc_codec = serverCodec();

QVariant MDRVar2QVar(const MDRVar& value)
{
    // A null is treated as MDR_NONE whatever its declared type, and so ends as an invalid
    // QVariant.
    switch (value.hasValue() ? value.type : MDR_NONE) {
    case MDR_BOOL: return value.toInteger() != 0;
    case MDR_UINT8: return QVariant::fromValue(static_cast<unsigned char>(value.toInteger()));
    case MDR_INT8: return QVariant::fromValue(static_cast<char>(value.toInteger()));
    case MDR_INT16: return QVariant::fromValue(static_cast<short>(value.toInteger()));
    case MDR_INT32: return static_cast<int>(value.toInteger());
    case MDR_INT64: return static_cast<qlonglong>(value.toInteger());
    case MDR_FLOAT: return static_cast<float>(value.toReal());
    case MDR_DOUBLE: return value.toReal();
    case MDR_TEXT:
    case MDR_MEMO: return fromServerText(value.toBytes().data()); // up to the zero byte, whatever the length says
    default: return {};
    }
}

QString MDRVar2QVar_S(const MDRVar& value)
{
    if (!value.hasValue() || value.isBytes() || value.type == MDR_BOOL)
        return MDRVar2QVar(value).toString();
    // Integers are printed from the number, because MDRVar2QVar puts one-byte ones into character
    // types. Six significant digits hide the noise of a widened float: 0.1f shows as 0.1, not
    // 0.10000000149, and 1234567.0 shows as 1.23457e+06.
    return value.isReal() ? QString::number(value.toReal(), 'g', 6) : QString::number(value.toInteger());
}

// The buffer must outlive `out` and stay unchanged while `out` is in use; a second call with the
// same buffer spoils the first result.
void QVar2MDRVarWOchar(const QVariant& value, MDRFldType type, std::string& buffer, MDRVar& out)
{
    switch (type) {
    case MDR_NONE:
        out.type = MDR_NONE;
        out.isNull = 1;
        break;
    case MDR_BOOL: out = MDRVar::ofInteger(value.toBool(), type); break;
    case MDR_UINT8:
    case MDR_INT8:
    case MDR_INT16:
    case MDR_INT32: out = MDRVar::ofInteger(value.toInt(), type); break;
    case MDR_INT64: out = MDRVar::ofInteger(value.toLongLong(), type); break;
    case MDR_FLOAT: out = MDRVar::ofReal(value.toFloat(), type); break;
    case MDR_DOUBLE: out = MDRVar::ofReal(value.toDouble(), type); break;
    case MDR_TEXT:
    // Assigning from constData() ends the text at its first zero byte; the byte string below keeps
    // its zero bytes.
    case MDR_MEMO: out = MDRVar::ofBytes(buffer = loc_codec->fromUnicode(value.toString()).constData(), type); break;
    case MDR_BYTES: out = MDRVar::ofBytes(buffer = value.toByteArray().toStdString(), type); break;
    }
}

bool IsTypeSimChar(MDRFldType type)
{
    // These are the types for which QVar2MDRVarWOchar fills its buffer.
    return type == MDR_TEXT || type == MDR_MEMO || type == MDR_BYTES;
}

QString GetRusQStr(const char* text)
{
    return QString::fromUtf8(text);
}

bool isBlankName(const QString& name)
{
    return name.trimmed().isEmpty();
}

QString parseParams(QString params, QString name)
{
    const int start = params.indexOf(name + '=', 0, Qt::CaseInsensitive);
    if (start < 0)
        return {};
    // In "SingularCaption=Зона;exclude=1", the name SingularCaption is found at 0, the value
    // starts at 0 + 15 + 1 = 16, and the cut at the semicolon leaves "Зона".
    const QString value = params.mid(start + name.size() + 1).section(';', 0, 0);
    // A quote ends the whole parameter text, unless the value is a list, whose items may be quoted.
    return value.contains(',') ? value : value.section('"', 0, 0);
}

QString getWorkerShortCaption(const MDRData* record, const CMDArray* table)
{
    if (!record || !table)
        return {};
    // The three arrays are kept in variables because the views passed on point into their bytes.
    const QByteArray lastName = bytesOf(record, "lastName");
    const QByteArray firstName = bytesOf(record, "firstName");
    const QByteArray patronymic = bytesOf(record, "patronymicName");
    return fromServerText(workerShortCaption(viewOf(lastName), viewOf(firstName), viewOf(patronymic)));
}

// Every worker gets one when the tables are loaded, so it is put together from the bytes, one of which is a letter.
std::string workerShortCaption(std::string_view lastName, std::string_view firstName, std::string_view patronymic)
{
    if (lastName.empty())
        return {};
    std::string caption;
    // Five more bytes hold the space, two initials and two full stops, so the text is allocated
    // once at most.
    caption.reserve(lastName.size() + 5);
    caption.append(lastName);
    if (!firstName.empty())
        caption.append({' ', firstName.front(), '.'});
    if (!patronymic.empty())
        caption.append({patronymic.front(), '.'});
    return caption;
}
