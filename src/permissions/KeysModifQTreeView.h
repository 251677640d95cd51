#pragma once

#include <QTreeView>

/// A tree view that tells which modifier keys were held at the end of a left click.
class KeysModifQTreeView : public QTreeView
{
    Q_OBJECT

public:
    using QTreeView::QTreeView;

signals:
    void keysModif(Qt::KeyboardModifiers modifiers);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
