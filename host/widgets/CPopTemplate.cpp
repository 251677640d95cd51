/*
 * Centres a pop-up over its parent, brings it to the front when it is shown, and closes it on the
 * Cancel key if closeOnEscape is set.
 */
#include "CPopTemplate.h"

#include <QKeyEvent>
#include <QScreen>

CPopTemplate::CPopTemplate(QWidget* parent, int /*popupId*/) : QWidget(parent, Qt::Dialog) {}

void CPopTemplate::moveToCenter()
{
    const QWidget* owner = parentWidget() ? parentWidget() : this;
    const QRect room = owner->screen()->availableGeometry();
    QRect frame({}, frameSize());
    frame.moveCenter(parentWidget() ? owner->mapToGlobal(owner->rect().center()) : room.center());
    // QRect::right() is the last column inside, hence the + 1: on a screen from 0 to 1919, a frame
    // 600 wide starts at 1320 at most. qMax is applied last, so a frame larger than the screen
    // keeps its top left corner in view.
    move(qMax(room.left(), qMin(frame.left(), room.right() + 1 - frame.width())),
         qMax(room.top(), qMin(frame.top(), room.bottom() + 1 - frame.height())));
}

void CPopTemplate::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    raise();
    activateWindow();
}

void CPopTemplate::keyPressEvent(QKeyEvent* event)
{
    if (closeOnEscape && event->matches(QKeySequence::Cancel))
        close();
    else
        QWidget::keyPressEvent(event);
}
