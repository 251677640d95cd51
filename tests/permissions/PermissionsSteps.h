#pragma once

// What a user does in the permissions window, and what is to be seen there.

#include "Workstation.h"

#include <QAction>

constexpr char groupsTable[] = "TV_Gr_Groups";
constexpr char usersTable[] = "TV_Gr_Users";
constexpr char programsTable[] = "TV_Gr_Programs";
constexpr char propertiesTab[] = "tV_Prop";
constexpr char membersTab[] = "tV_Users";
constexpr char operationsTab[] = "tV_Operations";

/// A workstation with the permissions window, whose models are checked all along.
struct Administrator : Workstation
{
    explicit Administrator(TestServer& server, Start when = StartNow);
};

/// Switches to the users and clicks the row with this login.
bool showUser(Workstation& mine, const QString& login);
/// Types into a row of the properties tab, and presses Enter.
bool editProperty(Workstation& mine, const QString& caption, const QString& text);
/// Picks an entry of the drop-down list in a cell.
bool choose(Workstation& mine, const char* view, const QString& row, const QString& entry);
/// Toggles a row's tick with the space bar.
bool toggle(Workstation& mine, const char* tab, const QString& row);
/// Prepares the answer to the next password or PIN dialog; `meanwhile` happens while it is open.
void enterSecret(Workstation& mine, const QString& secret, const QString& confirmation,
                 std::function<void()> meanwhile = {});

QString propertyText(Workstation& mine, const QString& caption);
/// The rows that have a tick box, such as "+Диспетчеры,-Наблюдатели".
QString ticksText(Workstation& mine, const char* tab);
/// The cell in a column of the users table, in the row with this login.
QModelIndex userCell(Workstation& mine, const QString& login, const QString& caption);
/// The same in the users or the programs table; the login's own cell without a caption.
QModelIndex accountCell(Workstation& mine, const char* table, const QString& login, const QString& caption = {});
