/*
 * Times how long a module's window takes to open and show its tree, and how long a plain tree view
 * takes over the same tables. The window talks to an embedded server through a connection that
 * adds up the time spent in requests, so the server's share can be told from the rest. Both
 * measurements stop when waitForPaint returns, which makes their times comparable. A burst of
 * changes can follow the opening; it is sent to the server first and timed only while the window
 * takes it in. A check that fails throws through require, and no Sample comes back.
 */
#include "Measure.h"

#include "EmbeddedServer.h"
#include "ModuleRunner.h"
#include "RecordFields.h"
#include "TableReader.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLibrary>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QTreeView>

namespace {

constexpr int burstSize = 1000;
constexpr QSize windowSize(1280, 800);

void require(bool condition, const QString& otherwise)
{
    if (!condition)
        throw std::runtime_error(otherwise.toStdString());
}

class Stopwatch : QElapsedTimer
{
public:
    Stopwatch() { start(); }
    double ms() const { return nsecsElapsed() / 1e6; }
};

class PaintWatcher : public QObject
{
public:
    bool painted = false;

private:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Set before the viewport has drawn, as a filter sees the event first. Returning false
        // lets the drawing go on, and waitForPaint tests the flag only after processEvents
        // returns.
        painted |= event->type() == QEvent::Paint;
        return false;
    }
};

/// Adds the time spent in each request to `serverMs`: that is the server's part of the opening.
class TimedConnection : public ServerConnection
{
public:
    // Keeps a reference to serverMs, so the variable must outlive the connection; measureWindow
    // declares it before the application that asks for connections.
    TimedConnection(std::unique_ptr<ServerConnection> connection, double& serverMs)
        : m_connection(std::move(connection)),
          m_serverMs(serverMs)
    {}

    std::optional<Reply> request(const QByteArray& name, const QByteArray& data) override
    {
        const Stopwatch watch;
        std::optional<Reply> reply = m_connection->request(name, data);
        m_serverMs += watch.ms();
        return reply;
    }

    void listen(Listener listener) override { m_connection->listen(std::move(listener)); }

private:
    std::unique_ptr<ServerConnection> m_connection;
    double& m_serverMs;
};

void waitForPaint(QAbstractItemView* view)
{
    // findChild gives null for a name it does not find, and that ends here too. An empty tree
    // would paint quickly and pass for a fast opening.
    require(view && view->isVisible() && view->model() && view->model()->rowCount() > 0, "the tree shows no rows");
    PaintWatcher watcher;
    view->viewport()->installEventFilter(&watcher);
    // The view may have painted already while it was being shown, so a new paint is requested;
    // without it the loop could wait forever.
    view->viewport()->update();
    while (!watcher.painted)
        QApplication::processEvents();
}

double peakResidentKb()
{
    QFile status("/proc/self/status");
    require(status.open(QIODevice::ReadOnly), status.errorString());
    // VmHWM is the highest resident size since the process began and does not fall again, hence
    // the reading right after the opening and before any burst. From "VmHWM:   51200 kB" the two
    // sections leave 51200.
    return QString(status.readAll()).section("VmHWM:", 1).section("kB", 0, 0).toDouble();
}

PackedTable pack(EmbeddedServer& server, const Change& change)
{
    CMDArray records;
    readStructure(server.database().table(change.table), records);
    MDRData* record = MDARecNew(records.arrayHandle);
    MDRSetFlags(record, change.flag);
    setField(record, KeyLinkField, change.key);
    for (auto value = change.values.begin(); value != change.values.end(); ++value)
        require(setField(record, value.key().toLatin1(), value.value()), "bad value for " + value.key());
    records.RecPost(record);
    return {change.table, packArray(records.arrayHandle)};
}

void queueBurst(EmbeddedServer& server, const Workload& workload)
{
    QVector<PackedTable> block;
    for (int i = 0; i < burstSize; ++i)
        block.append(pack(server, workload.change(i)));
    int notifications = 0;
    // Ends the connection when the function returns, since the lambda refers to a local counter.
    const QObject counting;
    QObject::connect(&server, &EmbeddedServer::notified, &counting, [&] { ++notifications; });
    const Reply reply = server.answer("SqlUpdate", packTables(block));
    require(reply.code == ReplyOk, "the burst was refused: " + reply.payload);
    require(notifications >= burstSize, QString("the burst gave only %1 notifications").arg(notifications));
}

// Whatever the window puts off to the event loop belongs to the burst too.
double takeInBurst(ModuleRunner& runner, QAbstractItemView* view)
{
    const Stopwatch watch;
    runner.catchUp();
    QApplication::processEvents();
    waitForPaint(view);
    require(!runner.window()->subscriber()->hasMessages(), "notifications are still waiting");
    return watch.ms();
}

void appendTable(QStandardItemModel& model, const QString& table)
{
    // Uses the default connection, which measureFloor opens beforehand.
    QSqlQuery query;
    query.setForwardOnly(true);
    require(query.exec("SELECT * FROM " + table), "cannot read " + table);
    const int fields = query.record().count();
    while (query.next()) {
        QList<QStandardItem*> row;
        for (int field = 0; field < fields; ++field)
            row.append(new QStandardItem(query.value(field).toString()));
        model.appendRow(row);
    }
}

/// All that the opening's time covers, in a function of its own so that a profiler can count it alone.
Q_NEVER_INLINE QAbstractItemView* openWindow(std::unique_ptr<ModuleRunner>& runner, ModuleFactory create,
                                             CVrkCliApp& app, const Workload& workload)
{
    runner =
        std::make_unique<ModuleRunner>(std::unique_ptr<CVrkCliMod>(create(&app, workload.module)), workload.module);
    runner->window()->resize(windowSize);
    runner->window()->show();
    runner->start();
    auto* view = runner->window()->findChild<QAbstractItemView*>(workload.mainView);
    waitForPaint(view);
    return view;
}

} // namespace

Sample measureWindow(const Workload& workload, const QString& databaseFile, bool withBurst)
{
    QLibrary plugin(VRK_PLUGIN);
    const auto create = reinterpret_cast<ModuleFactory>(plugin.resolve("CppCliModule"));
    require(create, plugin.errorString());
    EmbeddedServer server(databaseFile);
    double serverMs = 0;
    CVrkCliApp app([&] { return std::make_unique<TimedConnection>(server.openConnection(), serverMs); },
                   QDir::currentPath() + '/');

    std::unique_ptr<ModuleRunner> runner;
    const Stopwatch watch;
    QAbstractItemView* view = openWindow(runner, create, app, workload);
    Sample sample{watch.ms(), peakResidentKb()};
    // Copied now because the burst's requests would go on adding to serverMs.
    sample.serverMs = serverMs;

    if (withBurst) {
        // Finishes what the opening left in the event loop, so that it is not charged to the
        // burst.
        QApplication::processEvents();
        queueBurst(server, workload);
        sample.burstMs = takeInBurst(*runner, view);
    }
    return sample;
}

Sample measureFloor(const Workload& workload, const QString& databaseFile)
{
    QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE");
    database.setDatabaseName(databaseFile);
    require(database.open(), "cannot open " + databaseFile);

    // Opening the database stays outside the time, as creating the server does in measureWindow.
    const Stopwatch watch;
    QStandardItemModel model;
    for (const QString& table : workload.tables)
        appendTable(model, table);
    QTreeView view;
    view.setUniformRowHeights(true);
    view.setModel(&model);
    view.resize(windowSize);
    view.show();
    waitForPaint(&view);
    return {watch.ms(), peakResidentKb()};
}
