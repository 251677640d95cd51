#pragma once

// Using and reading the organisation window. As with Workstation, a step that cannot be taken gives false.

#include "Workstation.h"

class CPopPicker;

namespace org {

bool select(Workstation& desk, const QString& path);
/// Clicks into an editor of the property sheet and replaces its text.
bool typeInto(Workstation& desk, const QString& field, const QString& text);
/// Presses "actChoice" or "actClear" of a reference row.
bool pressButton(Workstation& desk, const QString& field, const char* button);
/// Null when none is open.
CPopPicker* openPicker(Workstation& desk);
/// Clicks a row of the open picker, unless the path is empty, and then "Применить".
bool applyPicker(Workstation& desk, const QString& path);
bool pick(Workstation& desk, const QString& field, const QString& path);
/// Deletes the current row through the context menu, and answers Yes.
bool deleteCurrent(Workstation& desk);

QString tree(Workstation& desk);
QString current(Workstation& desk);
/// What an editor of the property sheet shows.
QString value(Workstation& desk, const QString& field);
/// A sheet with what its editors show, such as "Роль[Наименование|Диспетчер],Пользователи[Громов А.И.|+]".
QString properties(Workstation& desk);
QString contacts(Workstation& desk);

} // namespace org
