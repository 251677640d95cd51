/*
 * Runs the real vrkhost as a child process and judges it by its output, exit code and the files it
 * leaves. Host gives it a temporary home, working folder and environment; a test prepares files or
 * variables there, calls launch and waits for the process to end. The error cases come from a data
 * table and compare a listing of the home taken before and after the run.
 */
#include "EmbeddedServer.h"

#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>

namespace {

/// The real vrkhost, with a home and a working folder of its own.
struct Host : QProcess
{
    // vrkhost is expected beside the test program. Its data folder is only named, not created, so
    // the program has to make it.
    Host()
    {
        QDir(home.path()).mkdir("work");
        setWorkingDirectory(home.filePath("work"));
        setProgram(QCoreApplication::applicationDirPath() + "/vrkhost");
        environment.insert("XDG_DATA_HOME", home.filePath("data"));
        environment.insert("XDG_RUNTIME_DIR", home.path());
    }

    // The environment is handed over here and not in the constructor, so a test can still change
    // it before the start.
    void launch(const QStringList& arguments)
    {
        setProcessEnvironment(environment);
        setArguments(arguments);
        start();
    }

    // Maps each relative path to size and modification time, so a created, removed, resized or
    // rewritten file shows up as a difference.
    QMap<QString, QByteArray> files() const
    {
        QMap<QString, QByteArray> found;
        for (QDirIterator entry(home.path(), QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
             entry.hasNext();) {
            // Not opened: closing a file would give up this process's lock on it.
            const QFileInfo info(entry.next());
            found[QDir(home.path()).relativeFilePath(info.filePath())] =
                QByteArray::number(info.size()) + ' ' + QByteArray::number(info.lastModified().toMSecsSinceEpoch());
        }
        return found;
    }

    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
};

// The inner scope destroys the connection object before removeDatabase, which Qt requires;
// otherwise it warns that the connection is still in use.
void writeForeignDatabase(const QString& path)
{
    {
        QSqlDatabase foreign = QSqlDatabase::addDatabase("QSQLITE", "foreign");
        foreign.setDatabaseName(path);
        QVERIFY(foreign.open());
        foreign.exec("CREATE TABLE Notes (text)");
    }
    QSqlDatabase::removeDatabase("foreign");
}

void writeShortenedDatabase(const QString& path, int missingBytes)
{
    // Creating and destroying an EmbeddedServer leaves a complete database, whose end is then cut
    // off.
    std::make_unique<EmbeddedServer>(path).reset();
    QVERIFY(QFile::resize(path, QFileInfo(path).size() - missingBytes));
}

} // namespace

class HostProgramTest : public QObject
{
    Q_OBJECT

private slots:
    void badInputGetsOneLineAndChangesNothing_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("complaint");
        QTest::newRow("option") << QStringList{"--frobnicate"} << "frobnicate";
        QTest::newRow("no value") << QStringList{"--db"} << "--db";
        QTest::newRow("module") << QStringList{"Nothing"} << "unknown module";
        // Module names are compared without case, so these two name the same module.
        QTest::newRow("twice") << QStringList{"CfgZones", "cfgzones"} << "twice";
        QTest::newRow("empty file") << QStringList{"--db", "empty"} << "не является базой данных VrkTools";
        QTest::newRow("foreign database") << QStringList{"--db", "foreign.db"} << "не является базой данных VrkTools";
        QTest::newRow("pages missing") << QStringList{"--db", "short.db"} << "поврежден";
        QTest::newRow("last page cut") << QStringList{"--db", "cut.db"} << "поврежден";
        QTest::newRow("folder") << QStringList{"--db", "."} << "не является базой данных VrkTools";
        QTest::newRow("dangling link") << QStringList{"--db", "link.db"} << "несуществующему файлу";
        QTest::newRow("held") << QStringList{"--db", "held.db"} << "заблокирован другим процессом";
        QTest::newRow("no folder") << QStringList{"--db", "missing/new.db"} << "Невозможно создать";
        // This row and the next take no arguments: the test picks the set-up by the complaint
        // text.
        QTest::newRow("no display") << QStringList() << "display";
        QTest::newRow("no library") << QStringList() << "libVrkTools.so.2";
    }

    void badInputGetsOneLineAndChangesNothing()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, complaint);
        Host host;
        // Opening the temporary for writing creates the empty file, and its destructor closes it
        // at once.
        QVERIFY(QFile(host.home.filePath("work/empty")).open(QIODevice::WriteOnly));
        writeForeignDatabase(host.home.filePath("work/foreign.db"));
        writeShortenedDatabase(host.home.filePath("work/short.db"), 100000);
        writeShortenedDatabase(host.home.filePath("work/cut.db"), 300);
        QVERIFY(QFile::link("gone.db", host.home.filePath("work/link.db")));
        // holder lives until the test ends and so keeps held.db locked while vrkhost runs.
        const EmbeddedServer holder(host.home.filePath("work/held.db"));
        if (complaint == "display") {
            for (const char* variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
                host.environment.remove(variable);
        } else if (complaint.startsWith("lib")) {
            // The program is copied without the library, so when started from the new folder it is
            // expected to miss libVrkTools.so.2.
            QVERIFY(QFile::copy(host.program(), host.home.filePath("work/vrkhost")));
            host.setProgram(host.home.filePath("work/vrkhost"));
        }
        // Taken after all the preparation, so that only changes made during the run count.
        const auto before = host.files();

        host.launch(arguments);
        QVERIFY(host.waitForFinished());
        const QString errors = host.readAllStandardError();
        QVERIFY2(errors.contains(complaint) && errors.count('\n') == 1, qPrintable(errors));
        QCOMPARE(host.exitCode(), 2);
        QCOMPARE(host.files(), before);
    }

    void helpAndVersionNeedNoDisplay()
    {
        for (const auto& [option, start] : {std::pair{"--help", "Usage: vrkhost"}, {"--version", "vrkhost 2."}}) {
            Host host;
            host.environment.remove("QT_QPA_PLATFORM");
            host.launch({option});
            QVERIFY(host.waitForFinished());
            QVERIFY(host.readAllStandardOutput().startsWith(start));
        }
    }

    void startsAllModulesAndClosesCleanly()
    {
        Host host;
        host.launch({});
        const QString database = host.home.filePath("data/vrkhost/vrkhost.db");
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(database), 60000);
        host.terminate(); // taken up once the modules have started
        QVERIFY(host.waitForFinished(120000));
        const QString errors = host.readAllStandardError();
        // Dropped are lines with the plugin notice and empty ones, since the final dot needs a
        // character after the lookahead. Anything else on the error output fails the test.
        QCOMPARE(errors.split('\n').filter(QRegularExpression("^(?!This plugin does not support).")), QStringList());
        QVERIFY(host.exitStatus() == QProcess::NormalExit && host.exitCode() == 0);
        QVERIFY(QDir(host.home.filePath("work")).isEmpty());
        const QSettings states(host.home.filePath("data/vrkhost/windows.ini"), QSettings::IniFormat);
        QCOMPARE(states.childKeys().join(' '), "ArchEdit CfgZones OrgStructure PeriodicCalc UserPermissions");
        // 0x0077 covers the group and other permissions: owner-only mode 600 passes, while 640
        // would leave 0x0040.
        QCOMPARE(QFile::permissions(database) & 0x0077, 0);
    }
};

QTEST_GUILESS_MAIN(HostProgramTest)
#include "HostProgramTest.moc"
