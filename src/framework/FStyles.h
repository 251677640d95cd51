#pragma once

#include <QString>

/// Branch lines and selection colours of a main tree.
QString ForStyleQTreeView();
/// The same with a line under each row, and a selection that stays readable while the focus is elsewhere.
QString ruledTreeStyle();
/// The style sheet of the property sheets; empty when the resource cannot be read.
QString styleTreePassport();
