/*
 * Finds the open editor of a view's current cell and commits or closes it through the signals of
 * the cell's delegate, as the view itself would. Committing also closes the editor. The
 * window-wide functions apply the same to each view found below a window.
 */
#include "OpenEditor.h"

#include <QAbstractItemView>
#include <QPointer>

namespace {

// A commit may run a modal box, during which editors go, and the views of their drop-down lists with them.
void forEachView(const QWidget* window, void (*action)(QAbstractItemView*))
{
    const auto found = window->findChildren<QAbstractItemView*>();
    // The guarded pointers turn null when a view is deleted during an earlier action, so it is
    // skipped.
    for (const auto& view : QVector<QPointer<QAbstractItemView>>(found.begin(), found.end())) {
        if (view)
            action(view);
    }
}

} // namespace

QWidget* openEditor(const QAbstractItemView* view)
{
    // A view opens the editor on the buddy of a cell, so the current index alone could miss it.
    return view->model() ? view->indexWidget(view->model()->buddy(view->currentIndex())) : nullptr;
}

void commitOpenEditor(QAbstractItemView* view)
{
    if (QWidget* editor = openEditor(view))
        emit view->itemDelegate(view->currentIndex())->commitData(editor);
    // Looks the editor up again, since the commit may already have removed it.
    discardOpenEditor(view);
}

void discardOpenEditor(QAbstractItemView* view)
{
    if (QWidget* editor = openEditor(view))
        emit view->itemDelegate(view->currentIndex())->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void commitOpenEditors(const QWidget* window)
{
    forEachView(window, commitOpenEditor);
}

void discardOpenEditors(const QWidget* window)
{
    forEachView(window, discardOpenEditor);
}

void editAtOnceOnClick(QAbstractItemView* view)
{
    // Also keeps a second call from connecting twice, because the first one cleared this trigger.
    if (!view->editTriggers().testFlag(QAbstractItemView::SelectedClicked))
        return;
    view->setEditTriggers(view->editTriggers().setFlag(QAbstractItemView::SelectedClicked, false));
    QObject::connect(view, &QAbstractItemView::clicked, view, [view] {
        const QModelIndex cell = view->currentIndex();
        if (cell.isValid() && !openEditor(view) && view->model()->buddy(cell).flags().testFlag(Qt::ItemIsEditable))
            view->edit(cell);
    });
}
