#include "HostWindow.h"
#include "Modals.h"
#include "Termination.h"

#include <QScopeGuard>
#include <QTest>

#include <csignal>
#include <unistd.h>

namespace {

/// Three empty modules, whose tabs are "a", "b" and "c".
struct Host : HostWindow
{
    Host() : HostWindow([](const QString&) { return new CVrkCliMod(&app); })
    {
        for (const char* name : {"a", "b", "c"})
            addModule(name);
        show();
        startModules();
    }

    CVrkCliMod* module(int tab) const { return static_cast<CVrkCliMod*>(widget(tab)); }

    static inline CVrkCliApp app{[] { return nullptr; }, {}};
};

/// Whether a termination request has been taken in: until then the signal is held back.
bool terminationTaken()
{
    sigset_t blocked;
    sigprocmask(SIG_BLOCK, nullptr, &blocked);
    return !sigismember(&blocked, SIGTERM);
}

} // namespace

class HostWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void refusedCloseLeavesEveryTab()
    {
        Host host;
        const auto modals = Modals::shared();
        host.module(1)->SetIsEdit(true);
        host.module(2)->SetIsEdit(true);
        modals->answer(QMessageBox::Yes);
        modals->answer(QMessageBox::No);
        QVERIFY(!host.close());
        QCOMPARE(host.tabText(0) + host.tabText(1) + host.tabText(2), "abc");
        QCOMPARE(host.currentIndex(), 2);
        QVERIFY(!host.module(1)->isEdit() && host.module(2)->isEdit());

        modals->answer(QMessageBox::Yes);
        QVERIFY(host.close());
    }

    // A modal dialog, as a password is entered in, holds the request until it ends, and until the dialog under it or
    // one that its caller opens next ends too; then the window closes as on any request, asking about the pending edit.
    void terminationDuringADialogClosesOnceItEnds_data()
    {
        QTest::addColumn<QString>("where"); // a message box opens
        QTest::newRow("none") << "";
        QTest::newRow("over the dialog") << "over";
        QTest::newRow("after the dialog") << "after";
    }

    void terminationDuringADialogClosesOnceItEnds()
    {
        QFETCH(QString, where);
        const int descriptor = TerminationWatch::block();
        const auto closing = qScopeGuard([descriptor] { close(descriptor); });
        Host host;
        new TerminationWatch(descriptor, &host);
        const auto modals = Modals::shared();
        host.module(1)->SetIsEdit(true);
        const auto stillOpen = [&] {
            QTest::qWait(50);
            return host.isVisible() && host.count() == 3;
        };
        const auto requestAndEnd = [&](QDialog* dialog) {
            std::raise(SIGTERM);
            QTRY_VERIFY(terminationTaken());
            QVERIFY(stillOpen());
            dialog->close();
        };
        const auto message = [] { QMessageBox::information(nullptr, "Смена пароля", "Пароли не совпадают"); };
        if (where == "over") {
            modals->handle([&](QDialog* dialog) {
                message();
                QVERIFY(stillOpen());
                dialog->close();
            });
        }
        modals->handle(requestAndEnd);
        if (where == "after") {
            modals->handle([&](QDialog* dialog) {
                QVERIFY(stillOpen());
                dialog->close();
            });
        }
        modals->answer(QMessageBox::Yes);

        QDialog dialog(&host);
        dialog.setModal(true);
        dialog.exec();
        if (where == "after")
            message();
        QTRY_VERIFY(!host.isVisible());
        QCOMPARE(modals->takeMessages().filter("несохраненные изменения").size(), 1);
    }

    void popUpBringsItsTabForward()
    {
        Host host;
        QVERIFY(QTest::qWaitForWindowActive(&host));
        host.module(1)->popUp("Вопрос", "Удалить?", MessageIconNotice, MessageYesNo);
        QTRY_COMPARE(host.currentIndex(), 1);
    }
};

QTEST_MAIN(HostWindowTest)
#include "HostWindowTest.moc"
