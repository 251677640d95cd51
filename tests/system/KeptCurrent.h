#pragma once

// The driver of KeptCurrentTest: random changes from another session, mixed with the window's own actions, with and
// without the queued notifications taken in between, and a check of every record that the window sends.

#include "Scenario.h"

#include <QMessageBox>

#include <random>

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

/// A field's value as the check compares it: "NULL" for a null, and a boolean as a number.
QString textOf(const QVariant& value);
/// Quoted for SQL.
QString quoted(const QString& text);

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
    QHash<QString, QVariantMap> remember(const QString& table);
    // Each marked field of an update against the database just before it.
    void checkSent(const QByteArray& data);
    void checkFields(const QString& table, const MDRData* record, const QVariantMap& held);

    const Window& m_window;
    std::mt19937 m_random;
    int m_names = 0;
    QSet<QStringList> m_history; // table, key, field, value
};

// Steps that the windows' tables are made of. Each gives what it did, and nothing when it could not be done.

/// Triggers the action without taking events in first, as a user's click may come before the queued notifications.
bool fire(Workstation& mine, const char* name);
/// Answers the window's pop-up without taking events in first.
bool answerPopUp(Workstation& mine, QDialogButtonBox::StandardButton button);
QModelIndexList rowsBelow(const QAbstractItemModel* model, const QModelIndex& parent = {});
/// The key that a drag of the row carries, or else the text of its column 1, which holds the key in some trees.
QString keyOfRow(const QModelIndex& row);
QModelIndex anyRow(Run& run, const char* viewName);
/// Clicks a row, or stays on the current one, so that one action may follow another with no events between.
QString selectRow(Run& run, const char* viewName);
/// Takes the second action right after the first, on the same row, with no events taken in between.
Draw atOnce(Draw first, Draw second);
QString settled(Run& run);

/// Renames a record of the table elsewhere: to a fresh name, or changing only the letter case, or Ё for Е.
Draw renameElsewhere(const char* table, const char* field);
/// Sets a field elsewhere to a value that a query gives, such as a new parent; "NULL" clears it. A %1 in the query
/// stands for the record's key.
Draw setElsewhere(const char* table, const char* field, const QString& valuesSql, const QString& keysSql = {});
/// Inserts elsewhere a record with a fresh name in `nameField`, if one is given, and the other fields from their
/// queries or texts.
Draw insertElsewhere(const char* table, const char* nameField, const QMap<QString, QString>& valueSqls);
Draw removeElsewhere(const char* table, const QString& keysSql = {});

/// What a step typed, and where.
QString typed(const QString& field, const QString& text, const QString& path);
/// Noted either way, since a text that could not be saved stays in the sheet.
QString saving(Run& run, const char* save = "actSave");
/// Selects a row of the tree, types a fresh name into one of the sheet's rows that it has, and saves.
Draw editingSheet(const char* tree, const char* sheet, const QStringList& captions, const char* save);
/// Deletes the current row, answering the question in a box or in the pop-up.
Draw deleting(const char* viewName, const char* action, QMessageBox::StandardButton confirm = QMessageBox::NoButton);

/// The five windows' tables.
std::vector<Window> keptCurrentWindows();
