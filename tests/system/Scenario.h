#pragma once

#include "Workstation.h"

/// The text that Scenario::beginEdit types.
constexpr char editedText[] = "Правка";

/// One window's row in the system tests, on the demo data. Each window has a file here with a function that
/// returns its scenario, listed in Scenario.cpp.
///
/// The steps also run after failures and on damaged data, so they assert nothing and expect nothing to be there.
/// They give false when they could not be taken, which fails the test only on a healthy line.
struct Scenario
{
    using Step = std::function<bool(Workstation&)>;
    using Change = std::function<bool(TestServer&)>;

    /// One press of the user that stores records: a deletion, a move, a dialog's OK, or a Save of several records.
    struct Action
    {
        const char* name;
        /// Brings a fresh window to where the press is taken, with the edits that the press is to carry.
        Step prepare;
        /// The press itself, with the answers to the questions and dialogs that it opens.
        Step press;
        /// Fields, as "Table.field", that the press fills with values of its own, such as a salted hash, the time or
        /// the generated key of a new row: whether they were written is compared, not what they hold.
        QStringList ownValues{};
    };

    const char* module;

    /// Adding, editing, saving and deleting. Each step prepares the answers to its own boxes.
    std::vector<Step> mainPath;
    /// Queries for what a half-done change would leave, such as a link to a deleted record. They must find nothing.
    QStringList leftovers;

    /// Each must store all or nothing.
    std::vector<Action> actions;

    /// Selects the record that the following members are about.
    Step showRecord;
    /// Types editedText into one of its text fields, without saving.
    Step beginEdit;
    Step save;
    /// Selects that field from the database.
    QString editedFieldQuery;
    /// Another workstation inserts, renames, moves and deletes records in each of the window's tables. It renames
    /// the shown record too, and moves it if it can be moved.
    Change changeElsewhere;
    /// Another workstation deletes the shown record.
    Change deleteShown;
    /// The sheet or page that is showing, as text, read without touching anything.
    std::function<QString(Workstation&)> shownText;
    /// All that the window can show, as text: visits every row and reads its sheets.
    std::function<QString(Workstation&)> everything;
};

Q_DECLARE_METATYPE(Scenario)

Scenario archiveScenario();
Scenario calcScenario();
Scenario orgStructureScenario();
Scenario permissionsScenario();
Scenario zonesScenario();

/// Every window's scenario.
std::vector<Scenario> allScenarios();
/// Adds the column "scenario" to a data-driven test, with a row for each window, or for those that fall to this
/// process's share (see Share).
void addScenarioRows();

/// A long test deals its walks or rows out in turn to shares, which ctest runs side by side: VRK_TEST_SHARE, such as
/// "3/8", names the share of this process. Without it, the process takes every walk.
class Share
{
public:
    Share();

    /// Whether the next walk falls to this share.
    bool takesNext() { return m_dealt++ % m_count == m_number - 1; }

private:
    int m_number = 1;
    int m_count = 1;
    int m_dealt = 0;
};

/// Takes the step, then dismisses the pop-up and the answers that it left.
bool takeStep(Workstation& workstation, const Scenario::Step& step);
/// What the scenario's queries for leftovers find.
QString findLeftovers(TestServer& server, const Scenario& scenario);
