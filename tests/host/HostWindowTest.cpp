#include "HostWindow.h"
#include "Modals.h"

#include <QTest>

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
