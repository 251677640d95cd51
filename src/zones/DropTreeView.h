#pragma once

#include <QTreeView>

/// The zones tree. Its drop frame marks only a row that would take the drop: where the model refuses one, the
/// frame of the last row that took it goes, so that a refused place never looks like a drop target.
class DropTreeView : public QTreeView
{
    Q_OBJECT

public:
    using QTreeView::QTreeView;

protected:
    void dragMoveEvent(QDragMoveEvent* event) override;
};
