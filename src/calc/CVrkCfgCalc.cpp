/*
 * Sets up the window for groups of cyclic calculations and keeps its right-hand page in step with
 * the tree. ModuleStart loads the tables, RakeLiteModel looks them up and starts tracking changes,
 * and FillMainTable builds the tree. From then on onCurrentRowChange drives the page: a group gets
 * a property sheet in propModel, a link gets its use flag and the calculation's text through
 * currentCalcRecord. Both show pending edits, which are kept in the two change arrays.
 */
#include "CVrkCfgCalc.h"

#include "ClipboardActions.h"
#include "FStyles.h"
#include "OpenEditor.h"
#include "ServerGroups.h"

CVrkCfgCalc* pCfgCalc = nullptr;

namespace {

constexpr char tabStyle[] =
    "QTabBar::tab{background-color: rgb( 207, 207, 207 );\n"
    " border: 2px solid #C4C4C3;  border-bottom-color: #C2C7CB;\n"
    "border-top-left-radius: 4px;   border-top-right-radius: 4px;  min-width: 8ex; padding: 2px;}"
    "QTabWidget {background-color: rgb(232, 232, 232)}";

} // namespace

CVrkCfgCalc::CVrkCfgCalc(CVrkCliApp* app) : ChangeSetWindow(app)
{
    setupUi(this);
    m_title = m_subtitle = tr("Настройка циклических записей");
    createActions();
    setUpMainTree(treeView);
    setUpPages();
    // A tree that gets the focus makes its first row current, which is for the user to do.
    tabWidget->setFocus();
    CheckButton1();
}

CVrkCfgCalc::~CVrkCfgCalc()
{
    // The views outlive the models, and must not commit or turn the page while they are being taken down.
    discardOpenEditors(this);
    treeView->setModel(nullptr);
    // A window created later may already have taken the pointer, which must then stay.
    if (pCfgCalc == this)
        pCfgCalc = nullptr;
}

bool CVrkCfgCalc::ModuleStart()
{
    // The tables are looked up only after a successful load; otherwise their pointers stay null
    // and no tree is built.
    if (loadLiteModel({"CalcGroup", "CalcNum", "Calculations", "Fields"}))
        RakeLiteModel();
    return false;
}

void CVrkCfgCalc::createActions()
{
    deleteAct = newAction("deleteAct", "icons8-subtract-48(24).png", tr("Удалить"), &CVrkCfgCalc::OnAminus);
    saveAct = newAction("saveAct", "post1.png", tr("Сохранить изменения"), &CVrkCfgCalc::OnAcheck);
    cancelAct =
        newAction("cancelAct", "icons8-close-window-30(24).png", tr("Отменить изменения"), &CVrkCfgCalc::OnAclose);
    createToolbars({newAction("addGroupAct", "", tr("Добавить группу расчетов "), &CVrkCfgCalc::OnA1add),
                    newAction("addCalcAct", "", tr("Добавить расчет..."), &CVrkCfgCalc::OnA2add)});
}

void CVrkCfgCalc::setUpPages()
{
    treeView_2->setStyleSheet(styleTreePassport());
    treeView_2->header()->setStyleSheet("QHeaderView::section{background-color: lightgrey;}");
    setSheetDelegate(treeView_2, new PropDelegate4GrCalc(this));
    new ClipboardActions(treeView_2);
    connect(checkBox, &QCheckBox::stateChanged, this, &CVrkCfgCalc::OnCheckStatChange);
    for (QFrame* border : {frame_2, frame_3, frame_4})
        border->setStyleSheet("QFrame {background-color: rgb( 232, 232, 232 )}");
    tabWidget->setStyleSheet(tabStyle);
}

void CVrkCfgCalc::RakeLiteModel()
{
    groupTable = liteModel->GetTableByName("CalcGroup");
    calcNumTable = liteModel->GetTableByName("CalcNum");
    fieldsTable = liteModel->GetTableByName("Fields");
    calcTable = liteModel->GetTableByName("Calculations");
    fieldsTable->array.KeyAdd("TablesKey", KeyExact);
    groupTable->array.KeyAdd("nameLoc", KeyExact);
    calcNumTable->array.KeyAdd("CalcCycleKey", KeyExact);
    trackChanges(calcGroupChanges, groupTable);
    trackChanges(calcNumChanges, calcNumTable);
    // This comes last because the tree model is given the table pointers set above.
    FillMainTable();
}

void CVrkCfgCalc::FillMainTable()
{
    treeModel = std::make_unique<TreeModelTabPC>(groupTable, calcNumTable, calcTable, &calcGroupChanges);
    treeModel->setRootNode(InitTreePC(groupTable, calcNumTable));
    treeView->setModel(treeModel.get());
    // The connection has to follow setModel, which gives the view a new selection model; one made
    // earlier would listen to the old one.
    connect(treeView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &CVrkCfgCalc::onCurrentRowChange);
}

void CVrkCfgCalc::onCurrentRowChange(const QModelIndex& current)
{
    // An open editor is committed while the sheet of the row being left still exists, since
    // clearPages discards the editor and destroys that model.
    commitOpenEditor(treeView_2);
    clearPages();
    if (!current.isValid())
        return;
    // The Tab key makes a row current without highlighting it.
    treeView->selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
    const NodeSTab* node = treeModel->nodeFromIndex(current);
    SetSheet(node->nodeKind);
    if (node->nodeKind == CalcGroupNode)
        FillPropCalGroup(node->record());
    else
        FillPropCalculation(node->record());
}

void CVrkCfgCalc::clearPages()
{
    discardOpenEditor(treeView_2);
    // The view lets go of the model before it is destroyed. The null link then resets
    // currentCalcRecord, so that OnCheckStatChange has no record to write to.
    treeView_2->setModel(nullptr);
    propModel.reset();
    FillPropCalculation(nullptr);
}

void CVrkCfgCalc::SetSheet(int nodeKind)
{
    const bool isGroup = nodeKind == CalcGroupNode;
    QWidget* page = isGroup ? tab : tab_2;
    // The count matters too: if the right page is current but the other tab is still there, the
    // tabs are rebuilt. Clearing the tab widget removes pages without deleting them, so both can
    // be added again.
    if (tabWidget->count() == 1 && tabWidget->currentWidget() == page)
        return;
    tabWidget->clear();
    tabWidget->addTab(page, isGroup ? tr("Свойства") : tr("Расчет"));
}

void CVrkCfgCalc::FillPropCalGroup(MDRData* group)
{
    // The list of server groups is fetched anew for each group shown, and the sheet keeps to it
    // until the row changes.
    QStringList serverGroups;
    FillList(&serverGroups);
    propModel = std::make_unique<TreeModelCalcPropPC>(group, groupTable, &calcGroupChanges, serverGroups);
    propModel->setRootNode(InitTree2(fieldsTable));
    connect(propModel.get(), &TreeModelCalcPropPC::edited, this, &CVrkCfgCalc::onGroupEdited);
    connect(propModel.get(), &TreeModelCalcPropPC::refused, this, &CVrkCfgCalc::refuseEdit);
    treeView_2->setModel(propModel.get());
    treeView_2->resizeColumnToContents(TreeModelCalcPropPC::CaptionColumn);
}

void CVrkCfgCalc::FillPropCalculation(MDRData* link)
{
    currentCalcRecord = link;
    // Without the blocker, setting the box would run OnCheckStatChange and record the displayed
    // flag as the user's pending edit.
    const QSignalBlocker notAnEdit(checkBox);
    checkBox->setChecked(boolOf(pendingOrStored(calcNumChanges, link), "work_"));
    // The link holds only the calculation's key; the text comes from the calculation's own record.
    const MDRData* calculation = link ? findByKey(calcTable->array, textOf(link, "CalculationsKey")) : nullptr;
    textEdit->setPlainText(textOf(calculation, "body"));
}

void CVrkCfgCalc::FillList(QStringList* list)
{
    GetSrvGroup1(session(), list);
    numberCurrentGroupZero(list);
}

void CVrkCfgCalc::refreshPage()
{
    // A sheet exists only while a group is shown, so its absence means a link or an empty page,
    // and a null record just empties the page again.
    if (propModel)
        propModel->refreshAll();
    else
        FillPropCalculation(currentCalcRecord);
}

void CVrkCfgCalc::showStoredValues()
{
    // Repainting makes the visible rows ask the model for their texts again.
    treeView->viewport()->update();
    refreshPage();
}
