#pragma once

#include "NodeModel.h"

#include <QIcon>

/// The search keys that the window adds to its tables. Each follows the keys that its table is delivered with.
enum CalcSearchKey { CalcGroupsByName = 1, CalcLinksByGroup = 1, CalcFieldsByTable = 3 };

/// A row of the main tree shows a "CalcGroup" or a "CalcNum" record, a row of the group sheet a "Fields" record.
enum CalcNodeKind { CalcRootNode = -1, CalcGroupNode = 0, CalcLinkNode = 1, CalcFieldNode = 0 };

constexpr QSize calcRowSize(150, 18);

/// The "CalcNum" records of a group, in the order in which the tree shows them.
std::vector<MDRData*> linksOfGroup(const CModelTable* links, const QString& groupKey);
/// A new root with the groups in the order of their names, and their links under them.
NodeSTab* InitTreePC(const CModelTable* groups, const CModelTable* links);

/// The main tree: calculation groups, and the calculations that are linked to each.
class TreeModelTabPC : public NodeModel
{
    Q_OBJECT

public:
    /// A group shows the name of its pending copy in `groupChanges`, if it has one.
    TreeModelTabPC(const CModelTable* groups, const CModelTable* links, const CModelTable* calculations,
                   const CMDArray* groupChanges);

    int columnCount(const QModelIndex& = {}) const override { return 1; }
    QVariant data(const QModelIndex& index, int role) const override;

    // After a record was stored, these put its row where a new tree would have it. No other row is disturbed.

    void placeGroup(MDRData* group);
    /// A link whose group is unknown has no row.
    void placeLink(MDRData* link);

private:
    QString linkText(const MDRData* link) const;
    void moveRowTo(const QModelIndex& index, const QModelIndex& parent, int row);

    const CModelTable* groupTable;
    const CModelTable* calcNumTable;
    const CModelTable* calcTable;
    const CMDArray* calcGroupChanges;
    const QIcon groupIcon{":/CalcCascade"};
    const QIcon linkIcon{":/CalcEdit"};
};
