#include "CVrkArchEdit.h"

#include "ClipboardActions.h"
#include "ColourDelegates.h"
#include "FStyles.h"
#include "MyFilter.h"
#include "PropDelegateAA.h"

#include <QMenu>
#include <QMessageBox>
#include <QToolBar>

QPointer<CVrkArchEdit> pCArch;

namespace {

void addToolBarTo(QFrame* frame, const QList<QAction*>& actions)
{
    auto* toolBar = new QToolBar(frame);
    toolBar->addActions(actions);
    frame->layout()->addWidget(toolBar);
}

} // namespace

CVrkArchEdit::CVrkArchEdit(CVrkCliApp* app) : ChangeSetWindow(app)
{
    openDebugFile();
    setupUi(this);
    createActions();
    createToolbars({addArchAct, addGroupAct});
    TuningPropTab_1();
    TuningPropTab_2();
    setUpViews();
    setUpMenusAndKeys();
    m_title = m_subtitle = tr("Конфигуратор архивов");
    CheckButton1();
}

CVrkArchEdit::~CVrkArchEdit()
{
    releaseModels();
    // The widgets outlive this part of the window, and go on sending signals while they are taken apart.
    for (const QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

bool CVrkArchEdit::ModuleStart()
{
    SetModTitle(m_title, {});
    if (loadLiteModel(
            {"Archives", "MeasurementArchGroup", "ArchiveGroupFlags", "ArchiveGroupValues", "Calculations"})) {
        RakeLiteModel();
        createModels();
        FillMainTable();
    }
    return false;
}

void CVrkArchEdit::ModuleStop()
{
    statusbar->showMessage("ModuleStop");
    FFstderr.close();
    releaseModels();
    archTable = groupTable = flagsTable = valuesTable = fieldsTable = calcTable = nullptr;
    liteModel.reset();
}

bool CVrkArchEdit::SetParamState(QString)
{
    trSizes.ParseStoredStr(StateWinLoad());
    for (int view = 0; view < ColumnWidths::ViewCount; ++view)
        setTrHeadSize(ColumnWidths::View(view));
    return true;
}

void CVrkArchEdit::openDebugFile()
{
    if (!FFstderr.open(QIODevice::Append))
        QMessageBox::information(nullptr, {}, tr("Не удалось открыть файл %1").arg(FFstderr.fileName()));
}

void CVrkArchEdit::createActions()
{
    addArchAct = newAction("addArchAct", "icons8-add-arch-24.png", tr("Добавить архив "), &CVrkArchEdit::OnA1add);
    addArchAct->setToolTip(tr("Добавить"));
    addGroupAct = newAction("addGroupAct", "icons8-add-group-24.png", tr("Добавить архивную группу измерений"),
                            &CVrkArchEdit::OnA2add);
    deleteAct = newAction("deleteAct", "minus1.png", tr("Удалить"), &CVrkArchEdit::OnAminus);
    saveAct = newAction("saveAct", "005 post.png", tr("Сохранить изменения"), &CVrkArchEdit::OnAcheck);
    cancelAct = newAction("cancelAct", "006 cancel.png", tr("Отменить изменения"), &CVrkArchEdit::OnAclose);
}

void CVrkArchEdit::TuningPropTab_1()
{
    hideUnusedAct =
        newAction("hideUnusedAct", "Hide_icon_32.png", tr("Скрыть неиспользуемые"), &CVrkArchEdit::OnHideNotUsed);
    sortPriorityAct = newAction("sortPriorityAct", "icons8-sort-down-32.png", tr("Сортировать по приоритету"),
                                &CVrkArchEdit::OnSortByPriority);
    moveUpAct = newAction("moveUpAct", "icons8-thick-arrow-pointing-up-32.png", tr("Переместить выше по приоритету"),
                          &CVrkArchEdit::OnMoveByPriorityUp);
    moveDownAct = newAction("moveDownAct", "icons8-thick-arrow-pointing-down-32.png",
                            tr("Переместить ниже по приоритету"), &CVrkArchEdit::OnMoveByPriorityDown);
    clearFlagAct = newAction("clearFlagAct", "icons8-erase-80.png", tr("Очистить описание бита флага"),
                             &CVrkArchEdit::OnClearFlagDesc);
    hideUnusedAct->setCheckable(true);
    sortPriorityAct->setCheckable(true);
    addToolBarTo(frame_2, {hideUnusedAct, sortPriorityAct, moveUpAct, moveDownAct, clearFlagAct});
}

void CVrkArchEdit::TuningPropTab_2()
{
    addToolBarTo(frame_3, {newAction("addValueAct", "plus1.png", tr("Добавить"), &CVrkArchEdit::OnAddValueB),
                           newAction("delValueAct", "minus1.png", tr("Удалить"), &CVrkArchEdit::OnDelValueB)});
}

void CVrkArchEdit::setUpViews()
{
    splitter->setSizes({280, 1000});
    setUpMainTree(treeView);
    for (QTreeView* sheet : {treeView_2, treeView_F, treeView_Fmt})
        sheet->setStyleSheet(styleTreePassport());
    treeView_2->header()->setStyleSheet("QHeaderView::section{background-color: lightgrey;}");
    setSheetDelegate(treeView_2, new PropDelegateAA(this));
    setSheetDelegate(treeView_F, new PropFlagsDelegate(TreeModelArchGroupFlags::ColourColumn, treeView_F));
    setSheetDelegate(treeView_Fmt, new PropValuesDelegate(ModelFmtValues::ColourColumn, treeView_Fmt));
    for (int view = 0; view < ColumnWidths::ViewCount; ++view) {
        connect(views()[view]->header(), &QHeaderView::sectionResized, this, [this, view](int section, int, int width) {
            OnHeadTreeResize(ColumnWidths::View(view), section, width);
        });
    }
    connect(treeView_F, &QTreeView::clicked, this, &CVrkArchEdit::OnClickedFlags);
    connect(tabWidget, &QTabWidget::currentChanged, this, &CVrkArchEdit::OncurrentChanged);
}

void CVrkArchEdit::setUpMenusAndKeys()
{
    auto* clipboard = new ClipboardActions(treeView_2);
    clipboard->propMenu->addAction(tr("Удалить"), clipboard, &ClipboardActions::OnA4cut);

    auto* keyFilter = new MyFilter(this);
    for (QTreeView* view : views())
        view->installEventFilter(keyFilter);
    // Queued: saving closes the editor that the key press is still passing through, and may show a box.
    connect(keyFilter, &MyFilter::KeyS, this, &CVrkArchEdit::OnPressS, Qt::QueuedConnection);
}

void CVrkArchEdit::RakeLiteModel()
{
    archTable = liteModel->GetTableByName("Archives");
    groupTable = liteModel->GetTableByName("MeasurementArchGroup");
    flagsTable = liteModel->GetTableByName("ArchiveGroupFlags");
    valuesTable = liteModel->GetTableByName("ArchiveGroupValues");
    fieldsTable = liteModel->GetTableByName("Fields");
    calcTable = liteModel->GetTableByName("Calculations");

    groupTable->array.KeyAdd("ArchivesKey", KeyExact);
    valuesTable->array.KeyAdd("MeasurementArchGroupKey", KeyExact);
    calcTable->array.KeyAdd("pnum", KeyExact);

    trackChanges(archChanges, archTable);
    trackChanges(groupChanges, groupTable);
    trackChanges(flagChanges, flagsTable);
    trackChanges(valueChanges, valuesTable);
}

void CVrkArchEdit::createModels()
{
    const EditedTable archives{archTable->array, archChanges};
    const EditedTable groups{groupTable->array, groupChanges};
    treeModel = std::make_unique<TreeModelTab>(archives, groups);
    archPropModel =
        std::make_unique<TreeModelArchProp>(TreeModelArchProp::ArchiveSheet, archives, fieldsTable, calcTable);
    groupPropModel = std::make_unique<TreeModelArchProp>(TreeModelArchProp::GroupSheet, groups, fieldsTable, calcTable);
    flagModel = std::make_unique<TreeModelArchGroupFlags>(EditedTable{flagsTable->array, flagChanges});
    flagProxy = std::make_unique<ProxyFlagsModelN>(flagModel.get());
    valueModel = std::make_unique<ModelFmtValues>(EditedTable{valuesTable->array, valueChanges});
    valueProxy = std::make_unique<ProxyFmtValuesModel>(valueModel.get());
    connectModels();
}

void CVrkArchEdit::connectModels()
{
    const RecordEditModel* edited[] = {archPropModel.get(), groupPropModel.get(), flagModel.get(), valueModel.get()};
    for (const RecordEditModel* model : edited) {
        connect(model, &RecordEditModel::edited, this, &CVrkArchEdit::AvailPost);
        connect(model, &RecordEditModel::SigMess, this, &CVrkArchEdit::OnShowSigMess);
    }
    for (const TreeModelArchProp* sheet : {archPropModel.get(), groupPropModel.get()}) {
        connect(sheet, &TreeModelArchProp::fieldEdited, this, &CVrkArchEdit::followEditedField);
        connect(sheet, &TreeModelArchProp::confirmationWanted, this, &CVrkArchEdit::confirmEdit);
    }
    connect(archPropModel.get(), &QAbstractItemModel::rowsInserted, treeView_2, &QTreeView::expandAll);
    connect(flagModel.get(), &TreeModelArchGroupFlags::newFlagWanted, this,
            [this](const QVariantMap& place, const char* field, const QVariant& value) {
                sendAfterCommit([this, place, field, value] { return onSaveFlagInfo(place, field, value); });
            });
}

void CVrkArchEdit::FillMainTable()
{
    treeModel->InitTree();
    showModel(treeView, treeModel.get());
    connect(treeView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &CVrkArchEdit::onCurrentRowChange);
    showModel(treeView_Fmt, valueProxy.get());
    treeView_Fmt->setSortingEnabled(true);
    showCurrentOrFirstRow();
}

void CVrkArchEdit::releaseModels()
{
    for (QTreeView* view : views())
        showModel(view, nullptr);
    valueProxy.reset();
    valueModel.reset();
    flagProxy.reset();
    flagModel.reset();
    groupPropModel.reset();
    archPropModel.reset();
    treeModel.reset();
}

void CVrkArchEdit::OnPressS()
{
    if (saveAct->isEnabled())
        OnAcheck();
}

void CVrkArchEdit::OnShowSigMess(const QString& mess)
{
    afterCommit([this, mess] { QMessageBox::information(this, tr("Сообщение"), mess); });
}

std::array<QTreeView*, ColumnWidths::ViewCount> CVrkArchEdit::views() const
{
    return {treeView, treeView_2, treeView_F, treeView_Fmt};
}

void CVrkArchEdit::setTrHeadSize(ColumnWidths::View view)
{
    const std::vector<int>& widths = trSizes.of(view);
    QHeaderView* header = views()[view]->header();
    // A section that stretches would take the width as its minimum, and no longer shrink with the window.
    const int fixedSections = static_cast<int>(widths.size()) - (header->stretchLastSection() ? 1 : 0);
    for (int section = 0; section < fixedSections; ++section)
        header->resizeSection(section, widths[section]);
    statusbar->showMessage(trSizes.Str4Save());
}

void CVrkArchEdit::OnHeadTreeResize(ColumnWidths::View view, int section, int width)
{
    trSizes.set(view, section, width);
    statusbar->showMessage(trSizes.Str4Save());
}

void CVrkArchEdit::showModel(QTreeView* view, QAbstractItemModel* model)
{
    if (view->model() == model)
        return;
    // A view makes a new selection model for each model, and keeps the old ones.
    const std::unique_ptr<QItemSelectionModel> previous(view->selectionModel());
    view->setModel(model);
}
