/*
 * Runs client windows against a test server and checks notifications, saved state, pop-ups, module
 * lifetime and password hashing. RecordingModule serves as the window: it logs delivered keys and
 * button roles in calls and holds its saved state in state, which the tests read back through
 * window<RecordingModule>(). Dialogs are answered by handlers queued beforehand, because a modal
 * box blocks the code that opens it.
 */
#include "Notifications.h"
#include "Workstation.h"

#include <QRegularExpression>
#include <QTabWidget>

#include <crypt.h>

class RecordingModule : public CVrkCliMod
{
    Q_OBJECT

public:
    using CVrkCliMod::CVrkCliMod;
    static CVrkCliMod* create(CVrkCliApp* app, const char*) { return new RecordingModule(app); }

    bool MessageData(MDXCliParam* message) override
    {
        const QString key = TEventNciParse(message).key();
        // The box runs its own event loop, and the key is logged only after it closes. If another
        // notification got in meanwhile, its key would stand before "slow" in calls.
        if (key == "slow")
            QMessageBox::information(this, {}, "wait");
        calls.append(key);
        return true;
    }

    bool SetParamState(QString text) override { return !(state = text).isEmpty(); }
    QString GetParamState() override { return state; }

    QStringList calls;
    QString state;

public slots:
    void onAnswer(QAbstractButton* button)
    {
        // The pop-up is shown again before the answered button is looked up, so the role must
        // survive reuse from within the slot. This second question names no slot, and answering it
        // adds nothing to calls.
        popUp({}, "next", MessageIconError, MessageOk);
        calls.append(QString::number(PopMessageBoxCreate()->ButtonRole(button)));
    }
};

class ClientTest : public QObject
{
    Q_OBJECT

private slots:
    void notificationsComeFromTheEventLoopOneAtATime()
    {
        TestServer server("");
        Workstation mine(server, "a", Workstation::StartNow, RecordingModule::create);
        Workstation closed(server, "b", Workstation::StartNow, RecordingModule::create);
        closed.window()->session()->Close();
        mine.modals().handle([&](QDialog* box) {
            server.insert("Roles", "second", {});
            mine.settle();
            box->accept();
        });
        server.insert("Roles", "slow", {});
        // insert does not reach the module directly; the key is logged once QTRY_COMPARE runs the
        // event loop.
        QVERIFY(mine.window<RecordingModule>()->calls.isEmpty());
        QTRY_COMPARE(mine.window<RecordingModule>()->calls, (QStringList{"slow", "second"}));
        QVERIFY(closed.window<RecordingModule>()->calls.isEmpty());
    }

    void keepsTheStateAndAsksBeforeDroppingEdits()
    {
        TestServer server("");
        Workstation mine(server, "a", Workstation::StartNow, RecordingModule::create);
        mine.window<RecordingModule>()->state = "wide";
        mine.reopen();
        QCOMPARE(mine.window<RecordingModule>()->state, "wide");

        mine.window()->SetIsEdit(true);
        mine.modals().answer(QMessageBox::No);
        QVERIFY(!mine.window()->close());
        mine.modals().answer(QMessageBox::Yes);
        QVERIFY(mine.window()->close());
    }

    void popUpAnswersOnceAndMayBeReusedFromItsSlot()
    {
        TestServer server("");
        Workstation mine(server, "a", Workstation::StartNow, RecordingModule::create);
        const auto ask = [&] {
            mine.window()->popUp({}, "sure?", MessageIconNotice, MessageYesNo, SLOT(onAnswer(QAbstractButton*)));
        };
        ask();
        QVERIFY(mine.answerPopUp(QDialogButtonBox::Yes));
        QCOMPARE(mine.popUpText(), "next");
        QVERIFY(mine.answerPopUp(QDialogButtonBox::Ok));
        ask();
        // Escape counts as No here. The logged digits are QMessageBox roles: 5 is YesRole, 6 is
        // NoRole.
        QTest::keyClick(mine.window()->PopMessageBoxCreate(), Qt::Key_Escape);
        QCOMPARE(mine.window<RecordingModule>()->calls, (QStringList{"5", "6"}));
    }

    // A misspelt name gives a null window; a tab widget may go before or after the runner of its page.
    void runnerTakesANullWindowAndEitherOrderOfDestruction()
    {
        TestServer server("");
        CVrkCliApp app([&] { return server.openConnection(); }, {});
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("\"Nothing\""));
        ModuleRunner nothing(nullptr, "Nothing");
        QVERIFY(!nothing.window() && !nothing.start());
        nothing.catchUp();

        for (const QString first : {"tabs", "runner"}) {
            auto tabs = std::make_unique<QTabWidget>();
            auto runner = std::make_unique<ModuleRunner>(std::make_unique<RecordingModule>(&app), "a");
            tabs->addTab(runner->window(), {});
            QVERIFY(runner->start());
            static_cast<RecordingModule*>(runner->window())->state = first;
            // QPointer turns null when the window is destroyed, whichever of the two goes first.
            // Either way the state must have reached windowStates under "a".
            const QPointer<CVrkCliMod> window = runner->window();
            first == "tabs" ? tabs.reset() : runner.reset();
            QVERIFY(!window);
            QCOMPARE(app.windowStates.value("a"), first);
        }
    }

    void secretsAreStoredSalted()
    {
        char first[72], second[72];
        QVERIFY(RSAKeyGenerate("password", first, sizeof first) && RSAKeyGenerate("password", second, sizeof second));
        QVERIFY(QByteArray(first).startsWith("$2b$12$") && QByteArray(first) != second);
        // Hashing with the stored hash as the setting repeats its salt and cost, so an equal
        // result means the password matches.
        QCOMPARE(QByteArray(crypt("password", first)), first);
        // bcrypt reads no more than 72 bytes, so a longer password is refused rather than cut.
        QVERIFY(!RSAKeyGenerate(QByteArray(73, 'x'), first, sizeof first));

        const QString account = "user";
        QCOMPARE(CVrkCliApp({}, {}).UserPinHash("1234", &account).size(), 60);

        const CVrkCliSes session(nullptr);
        QString reason;
        // reason is reused: after length 7 fills it, length 8 must leave it empty again.
        for (const auto& [length, valid] : {std::pair{7, false}, {8, true}, {72, true}, {73, false}}) {
            QCOMPARE(session.PasswordValidation(QByteArray(length, 'x'), &reason), valid);
            QCOMPARE(reason.isEmpty(), valid);
        }
    }
};

QTEST_MAIN(ClientTest)
#include "ClientTest.moc"
