#include "DropTreeView.h"

#include <QDragMoveEvent>

// A tree view keeps the frame that it worked out last wherever the drop is refused. With the indicator off it draws
// none, and on the next move, with the indicator on again, it works out the frame afresh.
void DropTreeView::dragMoveEvent(QDragMoveEvent* event)
{
    setDropIndicatorShown(true);
    QTreeView::dragMoveEvent(event);
    if (!event->isAccepted()) {
        setDropIndicatorShown(false);
        viewport()->update();
    }
}
