/*
 * Checks the factory CppCliModule twice: linked into the test, and resolved by name from the built
 * plug-in. The linked tests cover name matching and the global pCfgCalc, which follows the life of
 * the calculation windows. The last test inspects the library's exported symbols and creates a
 * window through them.
 */
#include "CVrkCfgCalc.h"
#include "modules.h"

#include <QLibrary>
#include <QProcess>
#include <QTest>

namespace {

std::unique_ptr<CVrkCliMod> create(const char* name)
{
    return std::unique_ptr<CVrkCliMod>(CppCliModule(nullptr, name));
}

} // namespace

class EntryPointTest : public QObject
{
    Q_OBJECT

private slots:
    void onlyLetterCaseIsIgnored()
    {
        for (const char* name : {"PeriodicCalc", "periodiccalc", "PERIODICCALC"})
            QVERIFY2(qobject_cast<CVrkCfgCalc*>(create(name).get()), name);
        for (const char* name : {" PeriodicCalc", "PeriodicCalc ", "PeriodicCalc2", "Periodic", "\xD0\xE0\xF1", ""})
            QVERIFY2(!create(name), name);
        QVERIFY(!create(nullptr));
    }

    void globalPointsToTheLatestWindow()
    {
        // Destroying the older window must not clear the pointer to the newer one. The window for
        // "CfgZones" dies at the end of its statement and must not disturb the pointer either.
        auto first = create("PeriodicCalc");
        auto second = create("PeriodicCalc");
        QVERIFY(first != second);
        create("CfgZones");
        create("Nothing");
        first.reset();
        QCOMPARE(pCfgCalc, second.get());
        second.reset();
        QVERIFY(!pCfgCalc);
    }

    void libraryExportsTheEntryPointAndOneText()
    {
        QProcess nm;
        nm.start(VRK_NM, {"--dynamic", "--defined-only", "--format=just-symbols", VRK_PLUGIN});
        QVERIFY(nm.waitForFinished());
        // The comparison covers the entire symbol list, so one more exported symbol fails the
        // test.
        QCOMPARE(nm.readAllStandardOutput().simplified(), "CppCliModule SrvGroupStr");

        QLibrary plugin(VRK_PLUGIN);
        QVERIFY(plugin.fileName().endsWith("/libVrkTools.so.2"));
        QCOMPARE(reinterpret_cast<const char*>(plugin.resolve("SrvGroupStr")), "0=Текущая группа сервера;1=Группа");
        const auto factory = reinterpret_cast<ModuleFactory>(plugin.resolve("CppCliModule"));
        const std::unique_ptr<CVrkCliMod> window(factory(nullptr, "PeriodicCalc"));
        // inherits compares class names, so it works even if the library has its own copy of the
        // class's meta-object.
        QVERIFY(window && window->inherits("CVrkCfgCalc"));
    }
};

QTEST_MAIN(EntryPointTest)
#include "EntryPointTest.moc"
