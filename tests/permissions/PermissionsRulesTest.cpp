/*
 * Checks pure rules of the permissions window without opening it: picking a free group number,
 * counting the days left of a password, reading failed tries from a notification and saving state
 * text. Small in-memory tables built by Column stand in for server tables, and the data functions
 * feed the tests of the same name row by row.
 */
#include "AccountRules.h"
#include "CStringParams.h"
#include "ChangeSets.h"
#include "GroupRules.h"
#include "ServerTables.h"
#include "UserPswCells.h"

#include <QTest>

namespace {

/// A table of a key and one further field, which is also search keys 1 and 2.
struct Column : CMDArray
{
    Column(const char* name, MDRFldType type, const QVariantList& values)
    {
        addField(*this, "KeyLink", MDR_TEXT);
        addField(*this, name, type);
        setSearchKeys(*this, {name, name}, KeyExact);
        // The key is the record count before the insertion, so the records get keys "0", "1" and
        // so on.
        for (const QVariant& value : values)
            setField(addInsertion(*this, QString::number(RecCount())), name, value);
    }

    MDRData* first() const { return allRecords(*this).front(); }
};

} // namespace

class PermissionsRulesTest : public QObject
{
    Q_OBJECT

private slots:
    void newGroupGetsANumberThatNothingUses_data()
    {
        QTest::addColumn<QVariantList>("numbers");
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("expected");
        QTest::newRow("first") << QVariantList() << 0 << 1;
        QTest::newRow("after the highest") << QVariantList{0, 5, 1} << 0 << 6;
        QTest::newRow("bit left in a mask") << QVariantList{1} << 0b100 << 3;
        // With 31 taken there is no number after the highest, so the lowest free one is expected:
        // 0, 1 (from the mask) and 2 are used, which leaves 3.
        QTest::newRow("31 taken") << QVariantList{31, 0, 2} << 0b10 << 3;
        QTest::newRow("32 shares bit 0") << QVariantList{32} << 0 << 1;
        QTest::newRow("none left") << QVariantList{31} << 0x7FFFFFFF << -1;
    }

    void newGroupGetsANumberThatNothingUses()
    {
        QFETCH(QVariantList, numbers);
        QFETCH(int, mask);
        const Column permissions("mask", MDR_INT32, {mask});
        // An empty result becomes -1, which the "none left" row expects.
        QTEST(freeGroupNumber(Column("number_", MDR_INT32, numbers), &permissions).value_or(-1), "expected");
    }

    void daysLeft_data()
    {
        QTest::addColumn<QString>("limit");
        QTest::addColumn<double>("ageInDays");
        QTest::addColumn<QString>("expected");
        // Only whole days of age count, cut towards zero: 90 - 10 = 80 here, and 90 + 1 = 91 for
        // the future time below. The half days also keep the result steady while the clock runs
        // on.
        QTest::newRow("part of a day") << "90" << 10.5 << "80";
        QTest::newRow("expired") << " 90 " << 91.0 << "0";
        QTest::newRow("future") << "90" << -1.5 << "91";
        QTest::newRow("zero limit") << "0" << -1.5 << "0";
        QTest::newRow("no limit") << "x" << 1.0 << "";
    }

    void daysLeft()
    {
        QFETCH(QString, limit);
        QFETCH(double, ageInDays);
        Column system("SPARAM", MDR_TEXT, {"MAX_PSW_DAYS"});
        addField(system, "SVALUE", MDR_TEXT);
        setField(system.first(), "SVALUE", limit);
        // The second user has no change time, so his cell must be empty whatever the limit.
        const Column users("psw_ChgTime", MDR_DOUBLE, {passwordTimeNow() - ageInDays * 86400, QVariant()});
        const UserPswDaysCell cell(&system);
        QTEST(cell.value(&users, users.first(), 1).toString(), "expected");
        QCOMPARE(cell.value(&users, allRecords(users).back(), 1), "");
    }

    void triesAreReadFromTheLastItemOnly()
    {
        QCOMPARE(notifiedTries("Tbl=Users,Try=3").value_or(-1), 3);
        // Refused in turn: a further item after Try, a lower-case name, a number with a tail, and
        // a last item without a name.
        for (const char* info : {"Try=3,Key=1", "Tbl=Users,try=3", "Tbl=Users,Try=3x", "Tbl=Users,7"})
            QVERIFY2(!notifiedTries(info), info);
    }

    void stateValuesMayHoldTheSeparator()
    {
        CStringParams written, read;
        written.setValue("b", "1,2=%41 ё");
        written.setValue("a", "");
        read.setParams(written.getParams(','), ',');
        // Keys come back in the order they were set, not sorted, and "a" is kept although its
        // value is empty.
        QCOMPARE(read.getKeys(), QStringList({"b", "a"}));
        QCOMPARE(read.getValue("b"), "1,2=%41 ё");
    }
};

QTEST_GUILESS_MAIN(PermissionsRulesTest)
#include "PermissionsRulesTest.moc"
