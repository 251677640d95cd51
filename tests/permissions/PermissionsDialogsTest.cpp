/*
 * Tests the dialog with a user's address lists, the field that takes an IP address and the dialog
 * that asks for a password. The address tests open the dialog from the window, work its two lists
 * through named widgets, close it and read both columns back from the server. Ok only hands the
 * lists to the window as a pending edit; Save is what stores them. The last two tests build the
 * field and the password dialog directly, with no server.
 */
#include "IPLineEdit.h"
#include "PermissionsSteps.h"
#include "PswWrite.h"

#include <QPushButton>
#include <QSpinBox>

namespace {

void click(Workstation& mine, const QString& button)
{
    mine.child<QAbstractButton>(button)->click();
}

// Types the text and ends with Return, which adds a value from an address field but not one from
// the name field: a name needs the Add button.
void enter(Workstation& mine, const QString& field, const QString& text)
{
    auto* line = mine.child<QLineEdit>(field);
    line->clear();
    line->setCursorPosition(0);
    line->setFocus();
    QTest::keyClicks(line, text);
    QTest::keyClick(line, Qt::Key_Return);
}

void leave(Workstation& mine, QDialogButtonBox::StandardButton button)
{
    mine.child<QDialogButtonBox>("buttonBox_OK_Cancel")->button(button)->click();
    mine.settle();
}

// Leaves out users with neither list. coalesce() is NULL only when both columns are, so a list
// that was emptied to '' still shows.
QString addresses(TestServer& server)
{
    return server.query("SELECT login_, userAddr, userTUAddr FROM Users WHERE coalesce(userAddr, userTUAddr) NOTNULL");
}

} // namespace

class PermissionsDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    void addressesAreCheckedCollectedAndSaved()
    {
        TestServer server;
        Administrator mine(server);
        QVERIFY(showUser(mine, "gromov") && mine.trigger("actIPRange"));
        QCOMPARE(mine.child<QLineEdit>("lE_User")->text(), "Громов Антон Ильич");
        // The first two are refused with the message below; the third goes into the list, so
        // adding it again is a duplicate.
        for (const char* incomplete : {"", "1.2.3", "1.2.3.4"})
            enter(mine, "lE_IP", incomplete);
        QCOMPARE(mine.popUpText(), "Есть незаполненные октеты (.  .)");
        click(mine, "pushBut_Add");
        QCOMPARE(mine.popUpText(), "Такое значение уже есть");

        click(mine, "checkBox_Domen");
        enter(mine, "lE_DomenName", "host1");
        QCOMPARE(treeText(mine.view("lW_SelectedIP")), "1.2.3.4");
        click(mine, "pushBut_Add");
        click(mine, "rBut_IPRange");
        QCOMPARE(mine.child<QLineEdit>("lE_SubNet")->text(), "1.2.3.4");
        click(mine, "rBut_IPRange_TU");
        mine.child<QSpinBox>("spinBox_Range_TU")->setValue(24);
        enter(mine, "lE_SubNet_TU", "192.168.0.0");
        leave(mine, QDialogButtonBox::Ok);
        QVERIFY(mine.trigger("actSave"));
        QCOMPARE(addresses(server), "gromov|1.2.3.4,host1|192.168.0.0/24");
    }

    void addressesGoToTheUserThatTheDialogWasOpenedFor()
    {
        TestServer server;
        server.run("UPDATE Users SET userAddr = ',10.0.0.1,,host1,', userTUAddr = 'a' WHERE login_ = 'gromov';");
        Administrator mine(server);
        QVERIFY(showUser(mine, "gromov") && mine.trigger("actIPRange"));
        click(mine, "pushBut_DelAll");
        leave(mine, QDialogButtonBox::Cancel);
        QVERIFY(!mine.window()->hasUnsavedEdits());

        QVERIFY(mine.trigger("actIPRange") && mine.click("lW_SelectedIP", "10.0.0.1"));
        click(mine, "pushBut_Del");
        click(mine, "pushBut_DelAll_TU");
        // Another user and another mode are on the screen when Ok is pressed, and the lists must
        // still go to gromov.
        QVERIFY(showUser(mine, "veresov") && mine.trigger("actGroups"));
        leave(mine, QDialogButtonBox::Ok);
        QVERIFY(mine.trigger("actSave"));
        QCOMPARE(addresses(server), "gromov|host1|");

        // The account goes while the dialog is open, so Ok has nobody to write to: the user is
        // told, and no edit is left pending.
        QVERIFY(mine.trigger("actIPRange") && server.remove("Users", "user-gromov"));
        mine.settle();
        click(mine, "pushBut_DelAll");
        leave(mine, QDialogButtonBox::Ok);
        QVERIFY(mine.popUpText().startsWith("Адреса не изменены"));
        QVERIFY(!mine.window()->hasUnsavedEdits());
    }

    // A name of blanks would be stored as an empty entry, and one with a comma would come back as two names.
    void networkNamesOfBlanksOrWithTheSeparatorAreRefused()
    {
        TestServer server;
        Administrator mine(server);
        QVERIFY(showUser(mine, "gromov") && mine.trigger("actIPRange"));
        click(mine, "checkBox_Domen");
        // What is typed, and the message it gets. Blanks are dropped as silently as a good name is
        // accepted, so only the list compared after the loop tells them apart.
        const std::pair<const char*, const char*> cases[] = {
            {"   ", ""},
            {"host", ""},
            {"host,evil", "Значение не может содержать \",\": этим знаком разделяются значения списка"},
        };
        for (const auto& [typed, told] : cases) {
            enter(mine, "lE_DomenName", typed);
            click(mine, "pushBut_Add");
            QCOMPARE(mine.popUpText(), told);
        }
        QCOMPARE(treeText(mine.view("lW_SelectedIP")), "host");
        leave(mine, QDialogButtonBox::Ok);
        QVERIFY(mine.trigger("actSave"));
        QCOMPARE(addresses(server), "gromov|host|NULL");
    }

    void addressFieldRefusesLargeOctetsAndStopsAtItsEnds()
    {
        IPLineEdit field(nullptr);
        // The 6 would make the octet 256, above 255, so it is refused and 25 stays, with three
        // empty octets.
        QTest::keyClicks(&field, "256");
        QCOMPARE(field.text(), "25...");
        field.setText("10.20.30.40");
        // Position 2 is in the first octet and 12 in the last, so Left and Right have no further
        // octet to go to.
        for (const auto& [key, position] : {std::pair(Qt::Key_Left, 2), std::pair(Qt::Key_Right, 12)}) {
            field.setCursorPosition(position);
            QTest::keyClick(&field, key);
            QCOMPARE(field.cursorPosition(), position);
        }
    }

    void secretDialogNeedsBothFieldsAndOk()
    {
        CPswWrite dialog;
        const QPushButton* ok = dialog.buttonBox->button(QDialogButtonBox::Ok);
        dialog.show();
        QTest::keyClicks(dialog.edPswNew, "a");
        QVERIFY(!ok->isEnabled());
        // A blank is enough, and it differs from the "a" above: Ok asks that both fields hold
        // something, not that they agree.
        QTest::keyClicks(dialog.edPswConfirm, " ");
        QVERIFY(ok->isEnabled());
        QCOMPARE(dialog.edPswNew->echoMode(), QLineEdit::Password);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible() && !dialog.m_Accepted);
    }
};

QTEST_MAIN(PermissionsDialogsTest)
#include "PermissionsDialogsTest.moc"
