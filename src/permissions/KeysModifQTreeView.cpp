/*
 * Emits the modifiers after the base view has handled the left release, and not without a model.
 */
#include "KeysModifQTreeView.h"

#include <QMouseEvent>

void KeysModifQTreeView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        QTreeView::mouseReleaseEvent(event);
        if (model())
            emit keysModif(event->modifiers());
    }
    QWidget::mouseReleaseEvent(event);
}
