#pragma once

// A tool button or a shortcut leaves the focus in a view's open editor, which then has not committed its text yet.

class QAbstractItemView;
class QWidget;

/// The editor of the view's current cell or of that cell's buddy; null when there is none.
QWidget* openEditor(const QAbstractItemView* view);
void commitOpenEditor(QAbstractItemView* view);
void discardOpenEditor(QAbstractItemView* view);

// The same for every view within a window.
void commitOpenEditors(const QWidget* window);
void discardOpenEditors(const QWidget* window);

/// After a click on the selected cell a view waits for a second one. It loses the keys typed meanwhile, and then edits
/// whatever is current by that time. This makes a view that edits on such a click open the editor at once.
void editAtOnceOnClick(QAbstractItemView* view);
