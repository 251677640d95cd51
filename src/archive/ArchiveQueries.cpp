#include "ArchiveQueries.h"

#include "RecordFields.h"

namespace {

QString sqlLiteral(QString text)
{
    return '\'' + text.replace('\'', "''") + '\'';
}

QString answerText(const MDRData* row, const char* column)
{
    return QString::fromUtf8(bytesOf(row, column));
}

} // namespace

std::optional<qint64> countMeasurements(CVrkCliSes* session, const QString& groupKey)
{
    const QString sql = "SELECT COUNT(*) AS ACount FROM Measurement WHERE MeasurementArchGroupKey = %1;";
    const auto rows = MDARecPosted(session->SqlRequest(sql.arg(sqlLiteral(groupKey)).toUtf8()));
    const MDRVar count = valueOf(rows.empty() ? nullptr : rows.front(), 0);
    const bool usable = count.hasValue() && (count.type == MDR_INT32 || count.type == MDR_INT64);
    return usable ? std::optional<qint64>(count.toInteger()) : std::nullopt;
}

QHash<QString, QString> archivePlaces(CVrkCliSes* session)
{
    MDArray* answer = session->SqlRequest("SELECT Archives.KeyLink AS KeyLink, Archives.[filePath] + "
                                          "Archives.[archiveName] AS Place\r\nFROM Archives;");
    QHash<QString, QString> places;
    for (const MDRData* row : MDARecPosted(answer)) {
        if (!isNull(row, "place"))
            places.insert(answerText(row, "keylink"), answerText(row, "place"));
    }
    return places;
}

QStringList GetMapUnit(CVrkCliSes* session)
{
    MDArray* answer = session->SqlRequest(
        "SELECT IdentifiedObject.localName, IdentifiedObject.name_, RemoteUnit.KeyLink\r\n"
        "FROM RemoteUnit INNER JOIN IdentifiedObject ON RemoteUnit.KeyLink = IdentifiedObject.KeyLink;");
    QStringList names;
    for (const MDRData* row : MDARecPosted(answer)) {
        if (!answerText(row, "keylink").isEmpty())
            names.append(answerText(row, "name_"));
    }
    names.sort();
    names.removeDuplicates();
    return names;
}
