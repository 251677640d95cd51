#pragma once

// Names of any length stay readable: a view elides what does not fit a cell and shows it whole in the cell's tool
// tip, a tool tip is broken into lines that fit the screen, and a message quotes a long name shortened.

#include <QString>

class QAbstractItemView;
class QWidget;

/// The name as a message quotes it: a long one is cut short, with an ellipsis.
QString quotedName(const QString& name);

/// The text broken into lines, at spaces where it can be, that fit on the screen of `near`; what does not fit there
/// is cut off with an ellipsis. A short text comes back as it is.
QString wrappedToolTip(const QString& text, const QWidget* near);

/// Every item view in the window, those of the pop-ups and dialogs that it opens later included, elides the text that
/// its cells cannot hold, and shows such text in the cell's tool tip when the cell has none of its own. Every tool tip
/// of theirs is wrapped.
void showCutTextInToolTips(QWidget* window);
