#include "Scenario.h"

namespace {

bool isWrite(const QString& request)
{
    return request.startsWith("SqlUpdate") || request.startsWith("REMOVE");
}

/// A dump's rows by table and by their first field; a repeated one gets a mark for each time that it was seen.
QMap<QString, QMap<QString, QStringList>> rowsOf(const QString& dump)
{
    QMap<QString, QMap<QString, QStringList>> tables;
    for (const QString& line : dump.split('\n', Qt::SkipEmptyParts)) {
        const int colon = line.indexOf(": ");
        auto& rows = tables[line.left(colon)];
        for (const QString& row : line.mid(colon + 2).split("; ", Qt::SkipEmptyParts)) {
            const QStringList fields = row.split('|');
            QString key = fields.value(0);
            while (rows.contains(key))
                key += '\'';
            rows.insert(key, fields);
        }
    }
    return tables;
}

/// What a press changed: the rows that went, by key, the rows that came, and the fields that changed. Two presses on
/// two fresh servers compare so, since the demo data takes dates from the moment that it is made. A field that the
/// press fills with a value of its own, such as a salted hash or the time, counts as written, whatever it holds; so
/// does the key of a row that it adds, when that is generated.
QString changeOf(const QString& before, const QString& after, const QSet<QPair<QString, int>>& ownValues)
{
    const auto was = rowsOf(before);
    const auto is = rowsOf(after);
    QStringList change;
    for (const QString& table :
         QSet<QString>(was.keyBegin(), was.keyEnd()) + QSet<QString>(is.keyBegin(), is.keyEnd())) {
        const auto old = was.value(table);
        const auto now = is.value(table);
        for (auto row = old.begin(); row != old.end(); ++row) {
            if (!now.contains(row.key()))
                change.append(table + " - " + row.key());
        }
        for (auto row = now.begin(); row != now.end(); ++row) {
            const QStringList oldFields = old.value(row.key());
            const QString key = !old.contains(row.key()) && ownValues.contains({table, 0}) ? "*" : row.key();
            for (int field = 0; field < row->size(); ++field) {
                if (old.contains(row.key()) && oldFields.value(field) == row->at(field))
                    continue;
                const bool own = ownValues.contains({table, field});
                change.append(QString("%1 %2 %3=%4").arg(table, key).arg(field).arg(own ? "*" : row->at(field)));
            }
        }
    }
    change.sort();
    return change.join('\n');
}

/// The positions of the fields, given as "Table.field", in the rows of a dump.
QSet<QPair<QString, int>> positionsOf(TestServer& server, const QStringList& fields)
{
    QSet<QPair<QString, int>> positions;
    for (const QString& field : fields) {
        const QString table = field.section('.', 0, 0);
        const QString position = server.query(
            QString("SELECT cid FROM pragma_table_info('%1') WHERE name = '%2'").arg(table, field.section('.', 1)));
        positions.insert({table, position.toInt()});
    }
    return positions;
}

/// What every item view of the window shows, as text.
QString viewsText(Workstation& mine)
{
    QString text;
    for (const QAbstractItemView* view : mine.window()->findChildren<QAbstractItemView*>()) {
        if (view->isVisibleTo(mine.window()))
            text += view->objectName() + ": " + tableText(view) + '\n';
    }
    return text;
}

/// One press of an action on a fresh database, with its n-th request failing (none for 0).
struct Press
{
    Press(const char* module, const Scenario::Action& action, int failingRequest, Line::Failure how)
    {
        TestServer server;
        Workstation mine(server, module);
        prepared = takeStep(mine, action.prepare);
        mine.modals().takeMessages();
        Workstation::takeLog();
        before = server.dump();
        ownValues = positionsOf(server, action.ownValues);
        shownBefore = viewsText(mine);
        pendingBefore = mine.window()->hasUnsavedEdits();

        // A host killed as a request begins leaves what the server holds at that moment.
        // What the press asks before it writes, such as whether to delete, is no report of how it ended.
        mine.line.beforeRequest = [&](const QByteArray& name, const QByteArray&) {
            atRequests.append(server.dump());
            if (isWrite(name) && !std::exchange(writing, true))
                asked = mine.modals().takeMessages();
        };
        const int start = mine.line.requests.size();
        mine.line.failRequest(failingRequest, how);
        pressed = takeStep(mine, action.press);
        mine.line.beforeRequest = nullptr;

        requests = mine.line.requests.mid(start);
        failed = mine.line.failures > 0;
        after = server.dump();
        change = changeOf(before, after, ownValues);
        told = asked + mine.modals().takeMessages();
        shownAfter = viewsText(mine);
        pendingAfter = mine.window()->hasUnsavedEdits();
    }

    bool prepared = false;
    bool pressed = false;
    bool failed = false;
    QString before, after;
    QSet<QPair<QString, int>> ownValues;
    QString change;
    QStringList atRequests;
    QStringList requests;
    bool writing = false;
    QStringList asked;
    QStringList told;
    QString shownBefore, shownAfter;
    bool pendingBefore = false, pendingAfter = false;
};

/// The press stores all or nothing: killed as any of its requests begins, or with any of them failing in any way.
void checkAction(const char* module, const Scenario::Action& action, Share& share)
{
    const QByteArray what = QByteArray(module) + ", " + action.name;
    const Press healthy(module, action, 0, Line::Lost);
    QVERIFY2(healthy.prepared && healthy.pressed, what);
    QVERIFY2(healthy.after != healthy.before, what + ": stores nothing");
    const auto writes = std::count_if(healthy.requests.begin(), healthy.requests.end(), isWrite);
    QVERIFY2(writes == 1, what + ": " + healthy.requests.join(", ").toUtf8());
    for (const QString& held : healthy.atRequests)
        QVERIFY2(held == healthy.before || held == healthy.after, what + ": half stored when killed");

    for (int n = 1; n <= healthy.requests.size(); ++n) {
        for (const Line::Failure how : {Line::Lost, Line::Refused, Line::RefusedMidway}) {
            if (!share.takesNext())
                continue;
            const Press press(module, action, n, how);
            const QByteArray where =
                what +
                QString(", request %1 (%2), failure %3").arg(n).arg(press.requests.value(n - 1)).arg(how).toUtf8();
            QVERIFY2(press.failed, where);
            QVERIFY2(press.after == press.before || press.change == healthy.change, where + ": half stored");
            if (press.after != press.before)
                continue;
            QStringList toldOfFailure = press.told;
            for (const QString& question : healthy.asked)
                toldOfFailure.removeOne(question);
            QVERIFY2(toldOfFailure.size() == 1, where + ": told " + press.told.join(" | ").toUtf8());
            QVERIFY2(press.pendingAfter == press.pendingBefore, where + ": pending edits lost");
            QCOMPARE(press.shownAfter, press.shownBefore);
        }
    }
}

} // namespace

class FailingActionsTest : public QObject
{
    Q_OBJECT

private slots:
    void everyActionIsAllOrNothing()
    {
        Share mine;
        for (const Scenario& scenario : allScenarios()) {
            for (const Scenario::Action& action : scenario.actions) {
                checkAction(scenario.module, action, mine);
                if (QTest::currentTestFailed())
                    return;
            }
        }
    }
};

QTEST_MAIN(FailingActionsTest)
#include "FailingActionsTest.moc"
