/*
 * Puts cut, paste and copy on a view's context menu and applies them to the view's current cell,
 * not to the cell under the mouse. Both writing actions end in setCurrentValue, which hands the
 * value to the model under the edit role, so the model decides whether to take it.
 */
#include "ClipboardActions.h"

#include "OpenEditor.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

// propMenu has to stay declared before the actions: members are initialised in the order of
// declaration, and the actions are created from the menu.
ClipboardActions::ClipboardActions(QAbstractItemView* view)
    : QObject(view),
      propMenu(new QMenu(view)),
      cutAct(propMenu->addAction(tr("Вырезать"), this, &ClipboardActions::OnA4cut)),
      pasteAct(propMenu->addAction(tr("Вставить"), this, &ClipboardActions::OnA4ins)),
      copyAct(propMenu->addAction(tr("Копировать"), this, &ClipboardActions::OnA4copy)),
      m_view(view)
{
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this, &ClipboardActions::slotCustomMenuProp);
    // When the sheet turns to another record or row under the open menu, a paste must not land there.
    connect(propMenu, &QMenu::aboutToShow, this, [this] {
        // Connected on each opening, because the view may have been given another model since.
        // UniqueConnection keeps repeated openings from piling up connections.
        if (const QAbstractItemModel* model = m_view->model()) {
            connect(model, &QAbstractItemModel::modelAboutToBeReset, propMenu, &QMenu::close, Qt::UniqueConnection);
            connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, propMenu, &QMenu::close, Qt::UniqueConnection);
            connect(model, &QObject::destroyed, propMenu, &QMenu::close, Qt::UniqueConnection);
        }
    });
}

void ClipboardActions::slotCustomMenuProp(QPoint position)
{
    const QModelIndex cell = m_view->currentIndex();
    // Leaves out the first column and, as an invalid index has column -1, a view without a current
    // cell.
    if (cell.column() < 1)
        return;
    const bool editable = cell.flags().testFlag(Qt::ItemIsEditable);
    cutAct->setEnabled(editable);
    pasteAct->setEnabled(editable && !QGuiApplication::clipboard()->text().isEmpty());
    propMenu->popup(m_view->viewport()->mapToGlobal(position));
}

void ClipboardActions::OnA4cut()
{
    OnA4copy();
    setCurrentValue({});
}

void ClipboardActions::OnA4ins()
{
    if (const QString text = QGuiApplication::clipboard()->text(); !text.isNull())
        setCurrentValue(text);
}

void ClipboardActions::OnA4copy()
{
    if (m_view->currentIndex().isValid())
        QGuiApplication::clipboard()->setText(m_view->currentIndex().data().toString());
}

void ClipboardActions::setCurrentValue(const QVariant& value)
{
    // An editor left open could commit its own text over the new value.
    discardOpenEditor(m_view);
    const QModelIndex cell = m_view->currentIndex();
    // Asked again, since the slots are public and can run without the menu's check. An invalid
    // index has no flags, so nothing is written then.
    if (cell.flags().testFlag(Qt::ItemIsEditable))
        m_view->model()->setData(cell, value, Qt::EditRole);
}
