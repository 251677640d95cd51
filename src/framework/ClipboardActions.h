#pragma once

#include <QObject>

class QAbstractItemView;
class QAction;
class QMenu;

/// The context menu of a property sheet's value column: cut, paste and copy on the view's current cell.
class ClipboardActions : public QObject
{
    Q_OBJECT

public:
    /// Becomes the view's child and takes its context menu over.
    explicit ClipboardActions(QAbstractItemView* view);

    QMenu* const propMenu;
    QAction* const cutAct;
    QAction* const pasteAct;
    QAction* const copyAct;

public slots:
    void slotCustomMenuProp(QPoint position);
    /// Copies the value and gives the model an invalid one; what that means is the model's business.
    void OnA4cut();
    void OnA4ins();
    void OnA4copy();

private:
    void setCurrentValue(const QVariant& value);

    QAbstractItemView* m_view;
};
