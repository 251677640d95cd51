// Random changes from another session, mixed with the window's own actions, with and without the events taken in
// between. A window kept current by notifications must show what a fresh opening shows, and whatever it sends must
// rest on what the server holds: a value that another session has already replaced must never be sent back.
//
// VRK_SEED=<n> replays one seed, VRK_SEEDS=<count> runs the seeds from 1 to count; by default a few fixed ones run.

#include "CPopMessageBox.h"
#include "ChangeSets.h"
#include "MDPacking.h"
#include "PermissionsSteps.h"
#include "RecordFields.h"
#include "Scenario.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTreeView>

#include <random>

namespace {

class Run;
using Draw = std::function<QString(Run&)>; // gives what it did, or nothing when it could not be done

/// One window's row: what another session changes there, and what its user does.
struct Window
{
    Scenario scenario;
    const char* tree;   // the view whose current row has a sheet
    const char* cancel; // drops an edit that a refused save left
    QStringList tables;
    std::vector<Draw> changes;
    /// Changes to fields of the current record that the local actions do not type, which a Save must keep.
    std::vector<Draw> besides;
    std::vector<Draw> actions;
    /// Seeds that found faults once, for the default run.
    QList<unsigned> seeds;
    /// Shows the tree, where the window has more than one.
    const char* mode = nullptr;
};

QString textOf(const QVariant& value)
{
    if (value.isNull())
        return "NULL";
    return value.type() == QVariant::Bool ? QString::number(value.toInt()) : value.toString();
}

QString quoted(const QString& text)
{
    return '\'' + QString(text).replace('\'', "''") + '\'';
}

/// One seed's run: the random draws, the steps taken, and the faults found.
class Run
{
public:
    Run(unsigned seed, const Window& window, TestServer& server, Workstation& mine)
        : server(server),
          mine(mine),
          m_window(window),
          m_random(seed)
    {
        for (const QString& table : window.tables)
            remember(table);
        mine.line.beforeRequest = [this](const QByteArray& name, const QByteArray& data) {
            if (name == "SqlUpdate")
                checkSent(data);
        };
    }
    ~Run() { mine.line.beforeRequest = nullptr; }

    int number(int from, int to) { return std::uniform_int_distribution(from, to)(m_random); }
    bool chance(int percent) { return number(1, 100) <= percent; }
    template <class List>
    auto oneOf(const List& list)
    {
        return list.at(number(0, static_cast<int>(list.size()) - 1));
    }

    /// One of the query's first column, or nothing; often the record that the window is at.
    QString any(const QString& sql)
    {
        const QStringList found = server.query(sql).split("; ", Qt::SkipEmptyParts);
        if (found.contains(focus) && chance(70))
            return focus;
        return found.isEmpty() ? QString() : oneOf(found);
    }
    QString field(const char* table, const QString& key, const QString& name)
    {
        return server.query(QString("SELECT %1 FROM %2 WHERE KeyLink = %3").arg(name, table, quoted(key)));
    }

    /// A name not used before, so that a value sent back is known to be superseded.
    QString freshName()
    {
        static const QStringList starts{"Аист", "ёж", "Ель", "Бор", "ярус", "Омут", "щит", "ЮГ"};
        return oneOf(starts) + ' ' + QString::number(++m_names);
    }
    /// A rename that may change the order, or only the letter case, or Ё for Е.
    QString renamed(const QString& name)
    {
        const QChar e(0x435), yo(0x451);
        switch (number(0, 3)) {
        case 1: return name == name.toUpper() ? name.toLower() : name.toUpper();
        case 2:
            if (name.contains(yo))
                return QString(name).replace(yo, e);
            if (const int at = name.indexOf(e); at >= 0)
                return QString(name).replace(at, 1, yo);
            return freshName();
        default: return freshName();
        }
    }
    /// A new key, sometimes one that differs from an existing one only in letter case.
    QString newKey(const char* table)
    {
        const QString existing = any(QString("SELECT KeyLink FROM %1").arg(table));
        const QString twin = existing == existing.toUpper() ? existing.toLower() : existing.toUpper();
        const bool free = field(table, twin, "count(*)") == "0";
        return chance(30) && !existing.isEmpty() && free ? twin : QString("key-%1").arg(++m_names);
    }

    /// Notes what the local action has begun with, and lets another session change things, which stay queued until
    /// the window takes its events in.
    void meanwhile(const QString& begun)
    {
        steps.append(begun);
        const QStringList kept = intended;
        for (int count = chance(60) ? number(1, 3) : 0; count > 0; --count)
            step(oneOf(chance(50) ? m_window.besides : m_window.changes));
        intended = kept;
    }
    void step(const Draw& draw)
    {
        intended.clear();
        if (const QString done = draw(*this); !done.isEmpty())
            steps.append(done);
        for (const QString& table : m_window.tables)
            remember(table);
    }
    void fault(const QString& text) { faults.append(QString("%1 (step %2)").arg(text).arg(steps.size() + 1)); }

    TestServer& server;
    Workstation& mine;
    QStringList steps;
    QStringList faults;
    /// The key of the window's current row.
    QString focus;
    /// The next action stays on the current row.
    bool stay = false;
    /// The fields that the local action means to change, which may take an earlier value again.
    QStringList intended;

private:
    /// The table's rows by key, all of whose values join the history.
    QHash<QString, QVariantMap> remember(const QString& table)
    {
        QHash<QString, QVariantMap> rows;
        for (const QVariantMap& row : server.records("SELECT * FROM " + table)) {
            const QString key = row.value("keylink").toString();
            rows.insert(key, row);
            for (auto value = row.begin(); value != row.end(); ++value)
                m_history.insert({table.toLower(), key, value.key(), textOf(value.value())});
        }
        return rows;
    }

    // Each marked field of an update against the database just before it.
    void checkSent(const QByteArray& data)
    {
        for (const PackedTable& table : unpackTables(data).value_or(QVector<PackedTable>())) {
            CMDArray records;
            if (MDXArrayUnPack(records.arrayHandle, table.array.constData(), 1) != MD_OK)
                continue;
            const QHash<QString, QVariantMap> held = remember(table.name);
            for (const MDRData* record : allRecords(records)) {
                if (MDRGetFlags(record) == ChangeUpdate && held.contains(keyOf(record)))
                    checkFields(table.name, record, held[keyOf(record)]);
            }
        }
    }
    void checkFields(const QString& table, const MDRData* record, const QVariantMap& held)
    {
        for (const MDRField& recordField : record->type->fields) {
            const QString name = QString::fromStdString(recordField.name).toLower();
            if (recordField.number == KeyLinkField || !isMarked(record, recordField.number) ||
                intended.contains(name, Qt::CaseInsensitive))
                continue;
            const QString sent = textOf(variantOf(record, recordField.number)), now = textOf(held.value(name));
            if (sent != now && m_history.contains({table.toLower(), keyOf(record), name, sent}))
                fault(QString("%1 %2: sent %3 = '%4', superseded by '%5',").arg(table, keyOf(record), name, sent, now));
        }
    }

    const Window& m_window;
    std::mt19937 m_random;
    int m_names = 0;
    QSet<QStringList> m_history; // table, key, field, value
};

// Steps that every window's table uses.

bool fire(Workstation& mine, const char* name)
{
    QAction* action = mine.action(name);
    if (!action->isEnabled())
        return false;
    action->trigger();
    return true;
}

/// Answers the window's pop-up without taking events in first.
bool answerPopUp(Workstation& mine, QDialogButtonBox::StandardButton button)
{
    const auto* box = mine.window()->findChild<CPopMessageBox*>();
    QPushButton* wanted = box && box->isVisible() ? box->findChild<QDialogButtonBox*>()->button(button) : nullptr;
    if (wanted)
        wanted->click();
    return wanted;
}

QModelIndexList rowsBelow(const QAbstractItemModel* model, const QModelIndex& parent = {})
{
    QModelIndexList rows;
    for (int row = 0; model && row < model->rowCount(parent); ++row) {
        rows.append(model->index(row, 0, parent));
        rows += rowsBelow(model, rows.last());
    }
    return rows;
}

/// The key that a drag of the row carries, or else the text of its column 1, which holds the key in some trees.
QString keyOfRow(const QModelIndex& row)
{
    const std::unique_ptr<QMimeData> mime(row.isValid() ? row.model()->mimeData({row}) : nullptr);
    const QString format = mime ? mime->formats().value(0) : QString();
    if (!format.isEmpty() && format != "application/x-qabstractitemmodeldatalist")
        return QString::fromUtf8(mime->data(format));
    return row.siblingAtColumn(1).data().toString();
}

QModelIndex anyRow(Run& run, const char* viewName)
{
    const QModelIndexList rows = rowsBelow(run.mine.view(viewName)->model());
    return rows.isEmpty() ? QModelIndex() : run.oneOf(rows);
}

/// Clicks a row, or stays on the current one, so that one action may follow another with no events between.
QString selectRow(Run& run, const char* viewName)
{
    QAbstractItemView* view = run.mine.view(viewName);
    if (!view->currentIndex().isValid() || (!run.stay && run.chance(70)))
        run.mine.click(view, anyRow(run, viewName));
    run.focus = keyOfRow(view->currentIndex());
    return currentPath(view);
}

/// Takes the second action right after the first, on the same row, with no events taken in between.
Draw atOnce(Draw first, Draw second)
{
    return [=](Run& run) {
        if (const QString done = first(run); !done.isEmpty())
            run.steps.append(done);
        run.stay = true;
        const QString done = second(run);
        run.stay = false;
        return done;
    };
}

QString settled(Run& run)
{
    run.mine.settle();
    return "settle";
}

/// Renames a record of the table elsewhere.
Draw renameElsewhere(const char* table, const char* field)
{
    return [=](Run& run) {
        const QString key = run.any(QString("SELECT KeyLink FROM %1").arg(table));
        const QString held = run.field(table, key, field);
        const QString name = held == "NULL" || held.isEmpty() ? run.freshName() : run.renamed(held);
        if (key.isEmpty() || !run.server.update(table, key, {{field, name}}))
            return QString();
        return QString("elsewhere %1 %2.%3 = '%4'").arg(table, key, field, name);
    };
}

/// Sets a field elsewhere to a value that a query gives, such as a new parent; "NULL" clears it. A %1 in the query
/// stands for the record's key.
Draw setElsewhere(const char* table, const char* field, const QString& valuesSql, const QString& keysSql = {})
{
    return [=](Run& run) {
        const QString key = run.any(keysSql.isEmpty() ? QString("SELECT KeyLink FROM %1").arg(table) : keysSql);
        const QString value = run.any(valuesSql.contains("%1") ? valuesSql.arg(quoted(key)) : valuesSql);
        const QVariant stored = value == "NULL" ? QVariant() : QVariant(value);
        if (key.isEmpty() || value.isEmpty() || !run.server.update(table, key, {{field, stored}}))
            return QString();
        return QString("elsewhere %1 %2.%3 = %4").arg(table, key, field, value);
    };
}

/// Inserts elsewhere a record with a fresh name in `nameField`, and the other fields from their queries.
Draw insertElsewhere(const char* table, const char* nameField, const QMap<QString, QString>& valueSqls)
{
    return [=](Run& run) {
        const QString key = run.newKey(table);
        QVariantMap values;
        if (nameField)
            values.insert(nameField, run.freshName());
        for (auto sql = valueSqls.begin(); sql != valueSqls.end(); ++sql) {
            const QString value = sql.value().startsWith("SELECT") ? run.any(sql.value()) : sql.value();
            values.insert(sql.key(), value == "NULL" || value.isEmpty() ? QVariant() : QVariant(value));
        }
        if (!run.server.insert(table, key, values))
            return QString();
        return QString("elsewhere insert %1 %2 '%3'")
            .arg(table, key, nameField ? values.value(nameField).toString() : "");
    };
}

Draw removeElsewhere(const char* table, const QString& keysSql = {})
{
    return [=](Run& run) {
        const QString key = run.any(keysSql.isEmpty() ? QString("SELECT KeyLink FROM %1").arg(table) : keysSql);
        if (key.isEmpty() || !run.server.remove(table, key))
            return QString();
        return QString("elsewhere delete %1 %2").arg(table, key);
    };
}

/// Saves what the action typed; the step is noted either way, since the text stays in the sheet.
QString typed(const QString& field, const QString& text, const QString& path)
{
    return QString("type %1 = '%2' in %3").arg(field, text, path);
}

/// Noted either way, since a text that could not be saved stays in the sheet.
QString saving(Run& run, const char* save = "actSave")
{
    return fire(run.mine, save) ? "save" : "Save disabled";
}

/// Selects a row of the tree, types a fresh name into one of the sheet's rows that it has, and saves.
Draw editingSheet(const char* tree, const char* sheet, const QStringList& captions, const char* save)
{
    return [=](Run& run) {
        const QString path = selectRow(run, tree), caption = run.oneOf(captions), text = run.freshName();
        QAbstractItemView* view = run.mine.view(sheet);
        if (path.isEmpty() || !view->isVisible() || !findRow(view->model(), caption, 1).isValid() ||
            !run.mine.edit(sheet, caption, text))
            return QString();
        run.meanwhile(typed(caption, text, path));
        return saving(run, save);
    };
}

/// Deletes the current row, answering the question in a box or in the pop-up.
Draw deleting(const char* viewName, const char* action, QMessageBox::StandardButton confirm = QMessageBox::NoButton)
{
    return [=](Run& run) {
        const QString path = selectRow(run, viewName);
        if (path.isEmpty())
            return QString();
        run.meanwhile("at " + path);
        if (confirm != QMessageBox::NoButton)
            run.mine.modals().answer(confirm);
        const bool taken = fire(run.mine, action);
        run.mine.modals().forgetAnswers();
        answerPopUp(run.mine, QDialogButtonBox::Yes) || answerPopUp(run.mine, QDialogButtonBox::Ok);
        return taken ? "delete" : QString();
    };
}

// The zones window.

const char* const folderMoves[] = {"actUp", "actDown", "actUpEnd", "actDownEnd"};

QStringList foldersBeside(Run& run, const QString& key)
{
    const QString parent = run.field("ZoneFolder", key, "ifnull(ParentKey, '')");
    return run.server
        .query("SELECT KeyLink FROM ZoneFolder WHERE ifnull(ParentKey, '') = " + quoted(parent) + " ORDER BY order_")
        .split("; ");
}

/// Where a move takes a folder among its siblings as the server holds them; -1 when their order is not plain.
int placeAfterMove(Run& run, const QString& key, int move)
{
    const QStringList siblings = foldersBeside(run, key);
    const QString orders =
        run.server.query("SELECT count(DISTINCT order_) = count(*) FROM ZoneFolder WHERE ifnull(ParentKey, '') = " +
                         quoted(run.field("ZoneFolder", key, "ifnull(ParentKey, '')")));
    const int from = siblings.indexOf(key);
    if (from < 0 || orders != "1")
        return -1;
    const int last = siblings.size() - 1;
    const int places[] = {std::max(from - 1, 0), std::min(from + 1, last), 0, last};
    return places[move];
}

QString moveFolder(Run& run)
{
    if (const QString path = selectRow(run, "tvTree"); !path.isEmpty())
        run.meanwhile("at " + path);
    else
        return {};
    const int move = run.number(0, 3);
    const QString key = keyOfRow(run.mine.view("tvTree")->currentIndex());
    run.intended = QStringList{"order_"};
    const int expected = placeAfterMove(run, key, move);
    const QString done = QString("%1 on %2").arg(folderMoves[move], key);
    if (!fire(run.mine, folderMoves[move]))
        return {};
    if (expected >= 0 && foldersBeside(run, key).indexOf(key) != expected)
        run.fault(QString("zones: %1 left the folder at place %2, not %3,")
                      .arg(done)
                      .arg(foldersBeside(run, key).indexOf(key))
                      .arg(expected));
    return done;
}

QString dropZoneRow(Run& run)
{
    QAbstractItemModel* model = run.mine.view("tvTree")->model();
    const QModelIndex current = run.mine.view("tvTree")->currentIndex();
    const QPersistentModelIndex source = current.isValid() && run.chance(50) ? current : anyRow(run, "tvTree");
    const QPersistentModelIndex target = anyRow(run, "tvTree");
    const std::unique_ptr<QMimeData> mime(source.isValid() ? model->mimeData({source}) : nullptr);
    if (!mime || !model->canDropMimeData(mime.get(), Qt::MoveAction, -1, -1, target))
        return {};
    const QString done = QString("drop %1 on %2").arg(keyOfRow(source), keyOfRow(target));
    run.intended = QStringList{"FolderKey", "ParentKey", "ZoneKey", "order_"};
    model->dropMimeData(mime.get(), Qt::MoveAction, -1, -1, target);
    return done;
}

QString editZoneRow(Run& run)
{
    const QString path = selectRow(run, "tvTree");
    const QString property = run.chance(70) ? "Наименование" : "Комментарий", text = run.freshName();
    if (path.isEmpty() || !run.mine.click("tvProp", property, 1) || !run.mine.type(text))
        return {};
    run.meanwhile(typed(property, text, path));
    return saving(run);
}

Window zones()
{
    const QString folders = "SELECT KeyLink FROM ZoneFolder";
    const QString orders = "SELECT order_ FROM ZoneFolder UNION SELECT 1000 UNION SELECT 2500";
    return {zonesScenario(),
            "tvTree",
            "actCancel",
            {"ZoneFolder", "Zone_", "ZoneObject"},
            {
                insertElsewhere("ZoneFolder", "caption",
                                {{"ParentKey", folders + " UNION SELECT 'NULL'"}, {"order_", orders}}),
                insertElsewhere("Zone_", "name_", {{"FolderKey", folders}}),
                insertElsewhere("Zone_", "comment", {{"FolderKey", folders}, {"name_", "Тёплая"}}),
                insertElsewhere(
                    "ZoneObject", nullptr,
                    {{"ZoneKey", "SELECT KeyLink FROM Zone_"}, {"ObjectKey", "SELECT KeyLink FROM IdentifiedObject"}}),
                removeElsewhere("Zone_"),
                removeElsewhere("ZoneFolder"),
                removeElsewhere("ZoneObject"),
                setElsewhere("ZoneObject", "exclude", "SELECT 0 UNION SELECT 1"),
            },
            {
                renameElsewhere("ZoneFolder", "caption"),
                renameElsewhere("Zone_", "name_"),
                setElsewhere("Zone_", "FolderKey", folders),
                setElsewhere("Zone_", "comment", "SELECT caption FROM ZoneFolder"),
                // Under a top folder or to the top, which can make no loop.
                setElsewhere("ZoneFolder", "ParentKey",
                             folders + " WHERE ParentKey IS NULL AND KeyLink <> %1 UNION SELECT 'NULL'"),
                setElsewhere("ZoneFolder", "order_", orders),
            },
            {
                editZoneRow,
                moveFolder,
                dropZoneRow,
                atOnce(editZoneRow, dropZoneRow),
                atOnce(moveFolder, moveFolder),
                deleting("tvTree", "actDelete"),
            },
            {1, 15, 27}};
}

// The organisation window.

QString editOrgRow(Run& run)
{
    const QString path = selectRow(run, "tvTree"), text = run.freshName();
    for (const char* field : {"nameorg", "namedep", "namerole"}) {
        auto* editor = run.mine.view("twProp")->findChild<QLineEdit*>(field);
        if (path.isEmpty() || !editor || !editor->isVisible())
            continue;
        QApplication::setActiveWindow(run.mine.window());
        editor->setFocus();
        if (!run.mine.type(text))
            return {};
        run.meanwhile(typed(field, text, path));
        return saving(run);
    }
    return {};
}

Window orgStructure()
{
    const QString orgs = "SELECT KeyLink FROM Organizations", departments = "SELECT KeyLink FROM Departments";
    return {orgStructureScenario(),
            "tvTree",
            "actCancel",
            {"Organizations", "Departments", "Roles", "Workers", "OrgTypes"},
            {
                renameElsewhere("Organizations", "name_"),
                renameElsewhere("Departments", "name_"),
                renameElsewhere("Workers", "lastName"),
                renameElsewhere("Roles", "name_"),
                renameElsewhere("OrgTypes", "name_"),
                insertElsewhere("Organizations", "name_",
                                {{"ParentKey", orgs + " UNION SELECT 'NULL'"},
                                 {"OrgTypeKey", "SELECT KeyLink FROM OrgTypes"},
                                 {"deleted_", "0"}}),
                insertElsewhere("Departments", "name_",
                                {{"ParentTableName", "Organizations"}, {"ParentKey", orgs}, {"deleted_", "0"}}),
                insertElsewhere("Workers", "lastName", {{"DepartmentKey", departments}, {"deleted_", "0"}}),
                insertElsewhere("Roles", "name_", {{"DepartmentKey", departments}}),
                setElsewhere("Organizations", "deleted_", "SELECT 1"),
                setElsewhere("Departments", "deleted_", "SELECT 1"),
                setElsewhere("Workers", "DepartmentKey", departments),
                setElsewhere("Workers", "deleted_", "SELECT 1"),
                removeElsewhere("Workers"),
                removeElsewhere("Roles"),
                removeElsewhere("Departments"),
            },
            {
                // Under a top organisation or to the top, which can make no loop.
                setElsewhere("Organizations", "ParentKey",
                             orgs + " WHERE ParentKey IS NULL AND KeyLink <> %1 UNION SELECT 'NULL'"),
                setElsewhere("Organizations", "OrgTypeKey", "SELECT KeyLink FROM OrgTypes"),
                setElsewhere("Organizations", "ControlZoneKey", "SELECT KeyLink FROM Zone_ UNION SELECT 'NULL'"),
                setElsewhere("Departments", "ParentKey", orgs),
                setElsewhere("Departments", "MenuFolderKey", "SELECT KeyLink FROM MenuFolder UNION SELECT 'NULL'"),
            },
            {
                editOrgRow,
                deleting("tvTree", "actDelete"),
                atOnce(editOrgRow, deleting("tvTree", "actDelete")),
            },
            {5, 18, 27}};
}

// The archive window.

/// Edits the name of one of the current group's flags, or moves it by priority, and saves.
QString editFlag(Run& run)
{
    QAbstractItemView* flags = run.mine.view("treeView_F");
    if (selectRow(run, "treeView").isEmpty() || !flags->isVisible() || !flags->model())
        return {};
    const QModelIndex flag = anyRow(run, "treeView_F");
    if (!run.mine.click(flags, flag.siblingAtColumn(1)))
        return {};
    const QString done = "flag " + keyOfRow(flag);
    if (run.chance(50)) {
        const char* move = run.chance(50) ? "moveUpAct" : "moveDownAct";
        if (!fire(run.mine, move))
            return {};
        run.intended = QStringList{"priority"};
        run.meanwhile(done + ' ' + move);
        return saving(run, "saveAct");
    }
    const QString text = run.freshName();
    run.mine.press(Qt::Key_F2);
    if (!run.mine.type(text))
        return {};
    run.mine.press(Qt::Key_Return);
    run.meanwhile(typed("name", text, done));
    return saving(run, "saveAct");
}

Window archive()
{
    const QString archives = "SELECT KeyLink FROM Archives", groups = "SELECT KeyLink FROM MeasurementArchGroup";
    const char* ofGroup = "MeasurementArchGroupKey";
    return {
        archiveScenario(),
        "treeView",
        "cancelAct",
        {"Archives", "MeasurementArchGroup", "ArchiveGroupFlags", "ArchiveGroupValues"},
        {
            renameElsewhere("Archives", "nameLoc"),
            renameElsewhere("MeasurementArchGroup", "name_"),
            renameElsewhere("ArchiveGroupFlags", "name_"),
            insertElsewhere("Archives", "nameLoc", {{"type_", "2"}, {"cycleDaySign", "1"}}),
            insertElsewhere("MeasurementArchGroup", "name_", {{"ArchivesKey", archives}}),
            insertElsewhere("ArchiveGroupFlags", "name_",
                            {{ofGroup, groups}, {"bitNumber", "SELECT 5 UNION SELECT 6"}, {"priority", "3"}}),
            insertElsewhere("ArchiveGroupValues", "displayValue", {{ofGroup, groups}, {"archValue", "7"}}),
            removeElsewhere("MeasurementArchGroup"),
            removeElsewhere("Archives"),
            removeElsewhere("ArchiveGroupFlags"),
            removeElsewhere("ArchiveGroupValues"),
        },
        {
            renameElsewhere("Archives", "filePath"),
            renameElsewhere("MeasurementArchGroup", "comment"),
            setElsewhere("MeasurementArchGroup", "ArchivesKey", archives),
            setElsewhere("MeasurementArchGroup", "aggregatedData", "SELECT 0 UNION SELECT 1"),
            setElsewhere("Archives", "work_", "SELECT 0 UNION SELECT 1"),
            setElsewhere("Archives", "cycleMin", "SELECT 5 UNION SELECT 15"),
            setElsewhere("ArchiveGroupFlags", "priority", "SELECT priority FROM ArchiveGroupFlags UNION SELECT 9"),
            setElsewhere("ArchiveGroupFlags", "color", "SELECT 255 UNION SELECT 65280"),
        },
        {
            editingSheet("treeView", "treeView_2", {"Наименование", "Путь к файлам", "Имя файла архива"}, "saveAct"),
            editFlag,
            deleting("treeView", "deleteAct", QMessageBox::Ok),
            atOnce(editingSheet("treeView", "treeView_2", {"Наименование"}, "saveAct"),
                   deleting("treeView", "deleteAct", QMessageBox::Ok)),
        },
        {5, 12, 18}};
}

// The calculations window.

/// Turns a calculation of a group on or off, and saves.
QString toggleCalc(Run& run)
{
    const QString path = selectRow(run, "treeView");
    auto* box = run.mine.child<QCheckBox>("checkBox");
    if (path.isEmpty() || !box->isVisible())
        return {};
    box->click();
    run.intended = QStringList{"work_"};
    run.meanwhile("toggle " + path);
    return saving(run, "saveAct");
}

Window calc()
{
    const QString cycles = "SELECT KeyLink FROM CalcGroup", calculations = "SELECT KeyLink FROM Calculations";
    return {calcScenario(),
            "treeView",
            "cancelAct",
            {"CalcGroup", "CalcNum"},
            {
                renameElsewhere("CalcGroup", "nameLoc"),
                insertElsewhere("CalcGroup", "nameLoc", {{"srvGroup", "1"}, {"work_", "1"}, {"cycleSec", "60"}}),
                insertElsewhere("CalcNum", nullptr,
                                {{"CalcCycleKey", cycles}, {"CalculationsKey", calculations}, {"work_", "1"}}),
                removeElsewhere("CalcGroup"),
                removeElsewhere("CalcNum"),
            },
            {
                setElsewhere("CalcGroup", "cycleSec", "SELECT 30 UNION SELECT 600"),
                setElsewhere("CalcGroup", "delay", "SELECT 0 UNION SELECT 10"),
                setElsewhere("CalcGroup", "work_", "SELECT 0 UNION SELECT 1"),
                setElsewhere("CalcNum", "CalcCycleKey", cycles),
                setElsewhere("CalcNum", "work_", "SELECT 0 UNION SELECT 1"),
            },
            {
                editingSheet("treeView", "treeView_2", {"Наименование"}, "saveAct"),
                toggleCalc,
                deleting("treeView", "deleteAct", QMessageBox::Yes),
                atOnce(toggleCalc, deleting("treeView", "deleteAct", QMessageBox::Yes)),
            },
            {11, 12, 40}};
}

// The permissions window.

/// Shows the page, then takes the action there.
Draw onPage(const char* mode, Draw action)
{
    return [=](Run& run) { return run.mine.trigger(mode) ? action(run) : QString(); };
}

/// Ticks or unticks a group, member or operation of the current row, and saves.
QString toggleTick(Run& run, const char* table)
{
    const char* tab = run.oneOf(QVector<const char*>{propertiesTab, membersTab, operationsTab});
    QAbstractItemView* ticks = run.mine.view(tab);
    QModelIndexList rows;
    for (const QModelIndex& row : rowsBelow(ticks->model())) {
        if (row.siblingAtColumn(1).data(Qt::CheckStateRole).isValid())
            rows.append(row);
    }
    if (selectRow(run, table).isEmpty() || rows.isEmpty() || !run.mine.click(ticks, run.oneOf(rows)))
        return {};
    run.mine.press(Qt::Key_Space);
    run.intended = QStringList{"mask"};
    run.meanwhile(QString("tick %1 in %2").arg(currentPath(ticks), tab));
    return saving(run);
}

Window permissions()
{
    const QString users = "SELECT KeyLink FROM Users WHERE NOT program";
    return {
        permissionsScenario(),
        usersTable,
        "actCancel",
        {"Users", "PermissionGroups", "Permissions", "Operations"},
        {
            renameElsewhere("Users", "lastName"),
            renameElsewhere("PermissionGroups", "nameLoc"),
            renameElsewhere("Operations", "nameLoc"),
            insertElsewhere("Users", "lastName",
                            {{"login_", "SELECT 'login' || count(*) FROM Users"}, {"program", "0"}}),
            insertElsewhere("PermissionGroups", "nameLoc",
                            {{"number_", "SELECT max(number_) + 1 FROM PermissionGroups"}, {"category", "1"}}),
            removeElsewhere("Users", users),
            removeElsewhere("PermissionGroups"),
        },
        {
            renameElsewhere("Users", "post"),
            renameElsewhere("Users", "department"),
            renameElsewhere("PermissionGroups", "comment"),
            setElsewhere("Permissions", "mask", "SELECT 2 UNION SELECT 4 UNION SELECT 12"),
            setElsewhere("Users", "MenuFolderKey", "SELECT KeyLink FROM MenuFolder UNION SELECT 'NULL'"),
        },
        {
            onPage("actUsers", editingSheet(usersTable, propertiesTab, {"Фамилия", "Должность", "Телефон"}, "actSave")),
            onPage("actGroups", editingSheet(groupsTable, propertiesTab, {"Наименование", "Примечание"}, "actSave")),
            onPage("actUsers", [](Run& run) { return toggleTick(run, usersTable); }),
            onPage("actGroups", [](Run& run) { return toggleTick(run, groupsTable); }),
            onPage("actUsers", deleting(usersTable, "actDelUser")),
        },
        {1, 2, 3},
        "actUsers"};
}

std::vector<Window> windows()
{
    return {archive(), calc(), permissions(), zones(), orgStructure()};
}

QList<unsigned> seedsFor(const Window& window)
{
    if (const int one = qEnvironmentVariableIntValue("VRK_SEED"); one > 0)
        return {unsigned(one)};
    const int count = qEnvironmentVariableIntValue("VRK_SEEDS");
    QList<unsigned> all;
    for (int seed = 1; seed <= count; ++seed)
        all.append(seed);
    return count > 0 ? all : window.seeds;
}

/// Leaves no pop-up or refused edit behind, so that the window can be read row by row.
void putAway(Workstation& mine, const Window& window)
{
    mine.settle();
    while (answerPopUp(mine, QDialogButtonBox::Ok) || answerPopUp(mine, QDialogButtonBox::No))
        mine.settle();
    if (mine.window()->hasUnsavedEdits())
        mine.trigger(window.cancel);
    mine.modals().forgetAnswers();
    mine.settle();
}

/// The row with the same path and key: two rows may share a path, such as an object put twice into a zone.
QModelIndex sameRow(const QAbstractItemView* view, const QModelIndex& row)
{
    for (const QModelIndex& candidate : rowsBelow(view->model())) {
        if (rowPath(candidate) == rowPath(row) && keyOfRow(candidate) == keyOfRow(row))
            return candidate;
    }
    return {};
}

QString currentSheet(Workstation& desk, const Window& window)
{
    return currentPath(desk.view(window.tree)) + ": " + window.scenario.shownText(desk);
}

} // namespace

Q_DECLARE_METATYPE(Window)

class KeptCurrentTest : public QObject
{
    Q_OBJECT

private slots:
    void windowKeptCurrentMatchesFreshOpening_data()
    {
        QTest::addColumn<Window>("window");
        for (const Window& window : windows())
            QTest::newRow(window.scenario.module) << window;
    }
    void windowKeptCurrentMatchesFreshOpening()
    {
        QFETCH(Window, window);
        QStringList failed;
        const QList<unsigned> seeds = seedsFor(window);
        for (const unsigned seed : seeds) {
            if (const QString fault = runSeed(seed, window); !fault.isEmpty())
                failed.append(QString("VRK_SEED=%1 %2: %3").arg(seed).arg(window.scenario.module, fault));
        }
        QVERIFY2(failed.isEmpty(), qPrintable(QString("%1 of %2 seeds failed; the first: %3")
                                                  .arg(failed.size())
                                                  .arg(seeds.size())
                                                  .arg(failed.value(0))));
    }

private:
    /// The first fault that the seed finds, or nothing. The steps go to the log in full, since a message is cut short.
    static QString runSeed(unsigned seed, const Window& window)
    {
        TestServer server;
        Workstation mine(server, window.scenario.module);
        Run run(seed, window, server, mine);
        for (int count = run.number(8, 16); count > 0; --count) {
            if (run.chance(40))
                run.step(run.oneOf(run.chance(30) ? window.besides : window.changes));
            else
                run.step(run.oneOf(window.actions));
            if (run.chance(50))
                run.step(settled);
        }
        putAway(mine, window);
        const QString fault = firstDifference(run, server, mine, window);
        if (!fault.isEmpty())
            qInfo().noquote() << "VRK_SEED=" + QString::number(seed) << window.scenario.module << fault
                              << "\nsteps:" << run.steps.join(" / ");
        return fault;
    }

    static QString firstDifference(Run& run, TestServer& server, Workstation& mine, const Window& window)
    {
        if (!run.faults.isEmpty())
            return run.faults.join('\n');
        Workstation fresh(server, window.scenario.module);
        if (window.mode)
            fresh.trigger(window.mode) && mine.trigger(window.mode);
        const QString shown = currentSheet(mine, window);
        const bool hasCurrent = mine.view(window.tree)->currentIndex().isValid();
        if (hasCurrent)
            fresh.click(fresh.view(window.tree),
                        sameRow(fresh.view(window.tree), mine.view(window.tree)->currentIndex()));
        if (hasCurrent && !fresh.view(window.tree)->currentIndex().isValid())
            return "the current row " + shown + "\nis missing in a fresh opening, which shows\n" +
                   treeText(fresh.view(window.tree)) + "\nwhere the window shows\n" + treeText(mine.view(window.tree));
        if (hasCurrent && shown != currentSheet(fresh, window))
            return "the current row's sheet\n" + shown + "\nis not stored as\n" + currentSheet(fresh, window);
        const QStringList lived = window.scenario.everything(mine).split('\n');
        const QStringList opened = window.scenario.everything(fresh).split('\n');
        for (int line = 0; line < std::max(lived.size(), opened.size()); ++line) {
            if (lived.value(line) != opened.value(line))
                return "kept current\n" + lived.value(line) + "\nopened fresh\n" + opened.value(line);
        }
        return {};
    }
};

QTEST_MAIN(KeptCurrentTest)
#include "KeptCurrentTest.moc"
