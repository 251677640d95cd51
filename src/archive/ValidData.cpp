/*
 * Judges one edited value against the rest of its record and returns a verdict with a text for the
 * user. ValidData picks the rule by field name: depths must keep their order, a type change needs
 * consent, an archive name needs a path first, and other fields pass.
 */
#include "ValidData.h"

#include "CVrkArchEdit.h"

namespace {

// A depth of 0 is not in use, and neither are those after it.
QString depthOrderFault(int unthinned, int thinned1, int thinned2)
{
    // A zero ends the comparison: 30, 0, 10 passes, while 30, 20, 0 is refused by the next test.
    if (unthinned == 0 || thinned1 == 0)
        return {};
    if (thinned1 < unthinned)
        return QObject::tr("Глубина арх. должна быть меньше\n Глубина арх. с прореживанием 1");
    if (thinned2 != 0 && thinned2 < thinned1)
        return QObject::tr("Глубина арх. с прореживанием 1 должна быть меньше\n Глубина арх. с прореживанием 2");
    return {};
}

Verdict judgeDepth(const QByteArray& edited, int days, const MDRData* archive, QString& message)
{
    // The record still holds the old value of the edited field, so `days` takes its place. With
    // 30, 90, 365 stored and depthDay1 edited to 20, the check sees 30, 20, 365 and refuses.
    const auto depth = [&](const char* field) { return edited == field ? days : intOf(archive, field); };
    message = depthOrderFault(depth("depthDay"), depth("depthDay1"), depth("depthDay2"));
    return message.isEmpty() ? Verdict::Accepted : Verdict::Refused;
}

// A place that another archive has is only reported.
Verdict judgeArchiveName(const QString& name, const MDRData* archive, QString& message)
{
    if (isNull(archive, "filePath")) {
        message = QObject::tr("Сначала укажите путь к файлам архива.");
        return Verdict::Refused;
    }
    if (const int sharing = pCArch->archivesAt(textOf(archive, "filePath") + name, keyOf(archive)); sharing > 0) {
        message = QObject::tr("Совпадений путей %1").arg(sharing);
        pCArch->statusBar()->showMessage(message);
    }
    return Verdict::Accepted;
}

} // namespace

Verdict ValidData(const QByteArray& fieldName, const MDRVar& value, const MDRData* record, QString& message)
{
    // An accepted value may leave a warning here, so callers must go by the verdict, not by
    // whether the text is empty.
    message.clear();
    if (fieldName == "depthDay" || fieldName == "depthDay1" || fieldName == "depthDay2")
        return judgeDepth(fieldName, static_cast<int>(value.toInteger()), record, message);
    if (fieldName.contains("type_") && value.toInteger() != intOf(record, "type_")) {
        message = QObject::tr("Изменение типа архива. Предыдущие данные могут быть утеряны");
        return Verdict::ToBeConfirmed;
    }
    if (fieldName.contains("archiveName"))
        return judgeArchiveName(fromServerText(value.toBytes()), record, message);
    return Verdict::Accepted;
}
