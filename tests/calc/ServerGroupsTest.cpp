/*
 * Parses small configuration texts into a list of "number=name" choices and then renumbers the
 * entry of the current group. Each data row pairs a text with the expected list joined by
 * semicolons. The test runs parseServerGroups first, because numberCurrentGroupZero edits the list
 * it filled.
 */
#include "ServerGroups.h"

#include <QTest>

class ServerGroupsTest : public QObject
{
    Q_OBJECT

private slots:
    void onlyTheCurrentGroupBecomesZero_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("choices");
        const QString groups = "[Groups]\r\nGroup 1=Main\r\nGroup 12=Spare\r\n";
        const auto current = [](int number) { return QString("[CurSrvGroup]\r\nNumber=%1\r\n").arg(number); };
        const QString all = "0=Текущая группа сервера;1=Main;12=Spare";
        QTest::newRow("one digit") << current(1) + groups + "[End]\r\nGroup 3=Other" << all;
        // Number 11 shares its first digit with groups 1 and 12, so comparing a leading digit
        // alone would renumber the wrong entry.
        QTest::newRow("eleven") << current(11) + groups + "[End]" << all;
        QTest::newRow("twelve") << current(12) + groups + "[End]" << all;
        QTest::newRow("groups end the text") << current(1) + groups << all;
        QTest::newRow("current ends the text") << groups + current(1) << all;
        QTest::newRow("current is zero") << current(0) + groups << "1=Main;12=Spare";
        QTest::newRow("no current") << groups << "1=Main;12=Spare";
        // An entry without an equals sign is dropped, and just the first sign separates: "Group
        // 2=a=b" gives number 2 and name "a=b".
        QTest::newRow("odd entries") << "[Groups]\r\nGroup 1\r\nGroup 2=a=b\r\n"
                                     << "2=a=b";
        QTest::newRow("no section") << "Group 1=Main"
                                    << "0=";
    }

    void onlyTheCurrentGroupBecomesZero()
    {
        QFETCH(QString, text);
        QFETCH(QString, choices);
        QStringList list;
        // The result is false for the row without a section, yet the renumbering still runs and
        // must leave "0=".
        QCOMPARE(parseServerGroups(text, &list), text.contains('['));
        numberCurrentGroupZero(&list);
        QCOMPARE(list.join(';'), choices);
    }
};

QTEST_GUILESS_MAIN(ServerGroupsTest)
#include "ServerGroupsTest.moc"
