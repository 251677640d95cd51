#include "HostWindow.h"

#include <QTest>

namespace {

/// Three empty modules, whose tabs are "a", "b" and "c".
struct Host : HostWindow
{
    Host()
    {
        for (const char* name : {"a", "b", "c"})
            addModule(std::make_unique<CVrkCliMod>(&app), name);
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
