#include "CModCfgZones.h"

#include "FailedStart.h"
#include "OpenEditor.h"
#include "PasspDelegate.h"
#include "ServerTables.h"
#include "ui_FrmCfgZones.h"

#include <QMenu>
#include <QToolButton>

namespace {

constexpr char addIcon[] = ":/res/plus1.png";
constexpr int captionColumnCharacters = 30;

void showOnlyColumns(QTreeView* view, int count)
{
    for (int column = count; column < view->model()->columnCount(); ++column)
        view->hideColumn(column);
}

} // namespace

CModCfgZones::CModCfgZones(CVrkCliApp* app) : CVrkCliMod(app), ui(std::make_unique<Ui_FrmCfgZones>())
{
    ui->setupUi(this);
    ui->splitter->setSizes({600, 400});
    addCreateButton();
}

CModCfgZones::~CModCfgZones() = default;

bool CModCfgZones::ModuleStart()
{
    SetModTitle(tr("Зоны ответственности"), "");
    if (const auto failure = tables.loadTables()) {
        showFailedStart(this, "CModCfgZones::loadTables->" + failure->step, failure->text);
        return false;
    }
    setTreeArrangement();
    connectActions();
    tables.loadTree(treeModel);
    ui->tvTree->setCurrentIndex(treeModel->index(0, 0));
    ui->tvTree->setFocus();
    setActionsEnabled();
    return true;
}

void CModCfgZones::AppIdleEvent()
{
    if (treeIsStale)
        MessageOn(); // what held the tree still may be over, and no notification says so
    if (treeModel)
        setActionsEnabled();
}

void CModCfgZones::addCreateButton()
{
    auto* mnuCreate = new QMenu(this);
    mnuCreate->setObjectName("mnuCreate");
    mnuCreate->addActions({ui->actCreateFolder, ui->actCreateChildFolder});
    mnuCreate->addSeparator();
    mnuCreate->addActions({ui->actCreateZone, ui->actCreateZoneObject});

    auto* tbCreate = new QToolButton(this);
    tbCreate->setObjectName("tbCreate");
    tbCreate->setIcon(QIcon(addIcon));
    tbCreate->setToolTip(tr("Добавить"));
    tbCreate->setPopupMode(QToolButton::InstantPopup);
    tbCreate->setMenu(mnuCreate);
    ui->toolBar->insertWidget(ui->actDelete, tbCreate);
}

void CModCfgZones::connectActions()
{
    connect(ui->actCreateFolder, &QAction::triggered, this, &CModCfgZones::on_actCreateFolder_triggered);
    connect(ui->actCreateChildFolder, &QAction::triggered, this, &CModCfgZones::on_actCreateChildFolder_triggered);
    connect(ui->actCreateZone, &QAction::triggered, this, &CModCfgZones::on_actCreateZone_triggered);
    connect(ui->actCreateZoneObject, &QAction::triggered, this, &CModCfgZones::on_actCreateZoneObject_triggered);
    connect(ui->actSave, &QAction::triggered, this, &CModCfgZones::on_actSave_triggered);
    connect(ui->actCancel, &QAction::triggered, this, &CModCfgZones::on_actCancel_triggered);
    connect(ui->actDelete, &QAction::triggered, this, &CModCfgZones::on_actDelete_triggered);
    connect(ui->actUp, &QAction::triggered, this, &CModCfgZones::on_actUp_triggered);
    connect(ui->actDown, &QAction::triggered, this, &CModCfgZones::on_actDown_triggered);
    connect(ui->actUpEnd, &QAction::triggered, this, &CModCfgZones::on_actUpEnd_triggered);
    connect(ui->actDownEnd, &QAction::triggered, this, &CModCfgZones::on_actDownEnd_triggered);
}

void CModCfgZones::setTreeArrangement()
{
    treeModel = new MainTreeModel({"name", "keylink", "type", "isnew", "parentkey", "order", "comment", "excluded",
                                   "zonekey", "objectkey", "classname"},
                                  this);
    propModel =
        new PropModel({"caption", "value", "editor", "readonly", "name", "iseditrow", "minvalue", "maxvalue"}, this);
    arrangeTree();
    arrangeSheet();
}

void CModCfgZones::arrangeTree()
{
    QTreeView* view = ui->tvTree;
    view->setModel(treeModel);
    showOnlyColumns(view, NameColumn + 1);
    treeModel->setDropCheck([this](const ZoneRow& item, const QString& target) { return allowsDrop(item, target); });
    connect(view, &QTreeView::customContextMenuRequested, this, &CModCfgZones::showContextMenu_tvTree);
    connect(view, &QTreeView::expanded, treeModel, &MainTreeModel::setItemExpanded);
    connect(view, &QTreeView::collapsed, treeModel, &MainTreeModel::setItemCollapsed);
    connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &CModCfgZones::on_tvTree_currentChanged);
    connect(treeModel, &MainTreeModel::dragdropOperation, this, &CModCfgZones::on_tree_dragdrop);
}

void CModCfgZones::arrangeSheet()
{
    QTreeView* view = ui->tvProp;
    auto* passpDelegate = new PasspDelegate(propModel, this);
    view->setModel(propModel);
    view->setItemDelegate(passpDelegate);
    editAtOnceOnClick(view);
    showOnlyColumns(view, PropModel::Value + 1);
    view->setColumnWidth(PropModel::Caption, captionColumnCharacters * view->fontMetrics().horizontalAdvance('o'));
    connect(view, &QTreeView::expanded, propModel, &PropModel::setItemExpanded);
    connect(view, &QTreeView::collapsed, propModel, &PropModel::setItemCollapsed);
    connect(propModel, &PropModel::editorRowValueChanged, this, &CModCfgZones::on_editor_valueChanged);
    connect(passpDelegate, &PasspDelegate::buttonPressed, this, &CModCfgZones::on_passp_buttonpressed);
}

void CModCfgZones::setActionsEnabled()
{
    ui->actSave->setEnabled(hasUnsavedEdits());
    ui->actCancel->setEnabled(hasUnsavedEdits());

    // A new item allows nothing else until it is saved or cancelled.
    const QModelIndex row = isCreating() ? QModelIndex() : currentRow();
    const ZoneItemType type = treeModel->typeOf(row);
    const bool isFolder = type == ZoneItemType::Folder;
    ui->actCreateFolder->setEnabled(isFolder || (!isCreating() && !row.isValid()));
    ui->actCreateChildFolder->setEnabled(isFolder);
    ui->actCreateZone->setEnabled(isFolder || type == ZoneItemType::Zone);
    ui->actCreateZoneObject->setEnabled(type == ZoneItemType::Zone || type == ZoneItemType::Object);
    ui->actDelete->setEnabled(row.isValid() && !treeModel->hasChildren(row));

    for (QAction* action : {ui->actUp, ui->actUpEnd})
        action->setEnabled(isFolder && !treeModel->itemIsFirstSibling(row));
    for (QAction* action : {ui->actDown, ui->actDownEnd})
        action->setEnabled(isFolder && treeModel->typeOf(row.siblingAtRow(row.row() + 1)) == ZoneItemType::Folder);
}

void CModCfgZones::showContextMenu_tvTree(const QPoint& pos)
{
    setActionsEnabled(); // the click has just changed the current row, and the window has not been idle since
    QMenu menu;
    QMenu* add = menu.addMenu(QIcon(addIcon), tr("Добавить"));
    add->addActions({ui->actCreateChildFolder, ui->actCreateFolder});
    add->addSeparator();
    add->addActions({ui->actCreateZone, ui->actCreateZoneObject});
    menu.addAction(ui->actDelete);
    menu.addSeparator();
    menu.addActions({ui->actSave, ui->actCancel});
    menu.exec(ui->tvTree->viewport()->mapToGlobal(pos));
}

void CModCfgZones::showError(const QString& text)
{
    popUp(tr("Ошибка"), text, MessageIconError, MessageOk);
}

// The item's whole record.
CModCfgZones::Write CModCfgZones::writeOf(const ZoneRow& item, ChangeFlag flag)
{
    return {item.type(), [item, flag](CMDArray& changes) { loadItemToTable(item, changes, flag); }};
}

// The tables and the tree take the changes from the server's notifications. All that one press writes goes in one
// block, which the server stores whole or not at all; the structures of its tables are read before it. A failure is
// shown here, once.
bool CModCfgZones::sendToServer(const std::vector<Write>& writes)
{
    QVector<ZoneItemType> types; // in the order of their first records
    for (const Write& each : writes) {
        if (!types.contains(each.type))
            types.append(each.type);
    }
    std::vector<CMDArray> changes(types.size());
    QString error;
    bool stored = true;
    for (int table = 0; stored && table < types.size(); ++table) {
        stored = GetTableStructure(session(), serverTableOf(types[table]), changes[table], &error);
        for (const Write& each : writes) {
            if (stored && each.type == types[table])
                each.write(changes[table]);
        }
    }
    if (stored) {
        ServerReply reply(session());
        session()->BlockBeg();
        for (int table = 0; table < types.size(); ++table)
            session()->SqlUpdate(serverTableOf(types[table]), changes[table].arrayHandle, true, nullptr);
        stored = endBlock(session(), &error, reply.slot());
    }
    if (!stored)
        showError(tr("Данные не сохранены.\n%1").arg(error));
    return stored;
}
