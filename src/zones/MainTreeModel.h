#pragma once

#include "ZoneRow.h"

#include <QIcon>

/// The tree of folders, zones and zone objects. A dragged row travels as its key, and a drop moves nothing here:
/// it is only reported, and the tree follows once the server has stored the move.
class MainTreeModel : public KeyedTreeModel
{
    Q_OBJECT

public:
    using DropCheck = std::function<bool(const ZoneRow& item, const QString& targetKey)>;

    MainTreeModel(const QStringList& headers, QObject* parent);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    /// Always false, so that the view does not remove the dragged row.
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;
    /// A further condition for the drops that the tree itself allows.
    void setDropCheck(DropCheck check) { m_dropCheck = std::move(check); }

    static ZoneItemType getMimeDataType(const QMimeData* mime);
    static QString extractMimeData(const QMimeData* mime, ZoneItemType kind);

    ZoneItemType typeOf(const QModelIndex& index) const { return static_cast<ZoneItemType>(getItemType(index)); }
    ZoneItemId idOf(const QModelIndex& index) const { return {typeOf(index), getItemKeyLink(index)}; }
    /// The row of exactly this item: never one of another kind, nor one whose key differs in letter case.
    QModelIndex rowOf(const ZoneItemId& item) const { return findIndexByKey(item.key, static_cast<int>(item.type)); }
    /// A row of type None for an invalid index.
    ZoneRow rowAt(const QModelIndex& index) const;
    /// The number of folder rows, which always lead, under a parent.
    int getLastChildFolder(const QModelIndex& parent) const;
    QVector<ZoneItemId> expandedItems() const;

signals:
    void dragdropOperation(const QModelIndex& target, const QModelIndex& source);

private:
    QModelIndex sourceOf(const QMimeData* data) const;
    QVariant iconOf(const QModelIndex& index) const;
    bool canMove(const QModelIndex& source, const QModelIndex& target) const;

    const QIcon m_openFolderIcon{":/res/openfolder1.png"};
    const QIcon m_closedFolderIcon{":/res/closedfolder1.png"};
    const QIcon m_zoneIcon{":/res/kaska1.png"};
    const QIcon m_objectIcon{":/res/moln1.png"};
    const QIcon m_excludedObjectIcon{":/res/molnkey1.png"};
    DropCheck m_dropCheck;
};
