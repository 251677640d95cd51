/*
 * Checks the framework's conversions between QVariant and record values, and its lookups in
 * enumeration descriptions, parameter strings and worker records. The value test sends each case
 * into an MDRVar and reads it back both as text and as a typed QVariant. The other tests call the
 * text helpers directly or build a small in-memory table.
 */
#include "CommonFunctions.h"
#include "SNode_Fun.h"

#include <QTest>

class ConversionsTest : public QObject
{
    Q_OBJECT

private slots:
    void valuesSurviveTheWayIntoARecordAndBack()
    {
        const struct
        {
            QVariant in;
            MDRFldType type;
            const char* shown;
            int metaType;
        } cases[] = {
            {2, MDR_BOOL, "true", QMetaType::Bool},     {300, MDR_UINT8, "44", QMetaType::UChar},
            {255, MDR_INT8, "-1", QMetaType::Char},     {70000, MDR_INT16, "4464", QMetaType::Short},
            {"abc", MDR_INT32, "0", QMetaType::Int},    {5000000000LL, MDR_INT64, "5000000000", QMetaType::LongLong},
            {0.5, MDR_FLOAT, "0.5", QMetaType::Float},  {1234567.0, MDR_DOUBLE, "1.23457e+06", QMetaType::Double},
            {"Ёж", MDR_MEMO, "Ёж", QMetaType::QString}, {QByteArray("raw"), MDR_BYTES, "", QMetaType::UnknownType},
            {1, MDR_NONE, "", QMetaType::UnknownType},
        };
        // Integers too large for the field keep their low bits: 300 becomes 300 - 256 = 44, and
        // 70000 becomes 70000 - 65536 = 4464. Text that is no number becomes 0.
        for (const auto& each : cases) {
            std::string buffer;
            MDRVar value;
            QVar2MDRVarWOchar(each.in, each.type, buffer, value);
            QCOMPARE(MDRVar2QVar_S(value), each.shown);
            QCOMPARE(MDRVar2QVar(value).userType(), each.metaType);
            // A null flag other than 1 counts as null too, whatever the value still holds.
            value.isNull = 7;
            QVERIFY(!MDRVar2QVar(value).isValid() && MDRVar2QVar_S(value).isEmpty());
        }
    }

    void readsEnumerationDescriptions()
    {
        // "junk" has no equals sign and is skipped, while "2=" counts as an entry with an empty
        // value, hence the second semicolon at the end. Keys match without regard to case or outer
        // blanks, but values must match in case.
        const QString description = R"(x ENUM = 0=Нет, junk,"Б" = "Да=1",2=,)";
        QCOMPARE(GetValueList(description), "Нет; Да=1;;");
        QCOMPARE(GetEnumValue(" б ", description), "Да=1");
        QCOMPARE(GetEnumKey("Нет ", description), "0");
        QCOMPARE(GetEnumKey("нет", description), "");
        for (const char* invalid : {"enum=0=a", "ENUMERATION=0=a", "ENUM 0=a", "=0=a"})
            QCOMPARE(GetValueList(invalid), "");
    }

    void findsParameters()
    {
        QCOMPARE(parseParams("SingularCaption=Зона;exclude=1", "singularcaption"), "Зона");
        // Quotes around the whole string are stripped before the search, whereas quotes inside a
        // value, as in the case with "x","y", stay part of it.
        QCOMPARE(parseParams("\"a=;b=2\"", "b"), "2");
        QCOMPARE(parseParams("a=;b=2", "a"), "");
        QCOMPARE(parseParams("a=\"x\",\"y\";b=2", "a"), "\"x\",\"y\"");
        QCOMPARE(parseParams("a=1", "c"), "");
    }

    void shortensWorkerNames()
    {
        CMDArray workers;
        for (const char* name : {"lastName", "firstName", "patronymicName"})
            addField(workers, name, MDR_TEXT);
        const auto caption = [&](const QVariantList& names) {
            MDRData* worker = MDARecNew(workers.arrayHandle);
            // Field numbers follow the order of the addField calls above. With two names the third
            // field stays unset, and its initial is left out.
            for (int i = 0; i < names.size(); ++i)
                setField(worker, i, names[i]);
            return getWorkerShortCaption(worker, &workers);
        };
        QCOMPARE(caption({"Петров", "Иван", "Сергеевич"}), "Петров И.С.");
        QCOMPARE(caption({"Петров", "Иван"}), "Петров И.");
        QCOMPARE(caption({"", "Иван", "Сергеевич"}), "");
    }
};

QTEST_GUILESS_MAIN(ConversionsTest)
#include "ConversionsTest.moc"
