/*
 * Builds the editor's window and ties its working parts to the module's start and stop. The
 * constructor sets up what needs no data: the form, the two toolbars and the menus behind their
 * add buttons. A start then loads the tables, makes the tree model, its loader and the two sheets,
 * and only after that fills the tree and selects a row. The stop takes those objects down again,
 * so code that may run outside that span, such as MessageOn, tests treeModel first.
 */
#include "CModOrgStructure.h"

#include "FailedStart.h"
#include "ui_FrmOrgStructure.h"

#include <QMenu>
#include <QToolButton>

namespace {

// The share of the window's width that the tree and the sheets start with.
constexpr int treeWidth = 370;
constexpr int sheetsWidth = 780;

QToolButton* addButton(QToolBar* bar, const char* name)
{
    // Needs no parent: addWidget hands the button to the toolbar, which owns it from then on.
    auto* button = new QToolButton;
    button->setObjectName(name);
    bar->addWidget(button);
    return button;
}

// The icon goes to the action, from which the button takes it anew whenever the action changes.
QToolButton* addActionButton(QToolBar* bar, const char* name, QAction* action, const char* iconFile)
{
    action->setIcon(CVrkCliMod::icon(iconFile));
    QToolButton* button = addButton(bar, name);
    button->setDefaultAction(action);
    return button;
}

// A click opens the menu at once, as the button has no action of its own. The menu is still empty
// here; showMenuAndActions fills it for the current row.
QToolButton* addCreateButton(QToolBar* bar, const char* name, QMenu* menu)
{
    QToolButton* button = addButton(bar, name);
    button->setIcon(CVrkCliMod::icon("add.png"));
    button->setToolTip(CModOrgStructure::tr("Добавить"));
    button->setPopupMode(QToolButton::InstantPopup);
    button->setMenu(menu);
    return button;
}

// The button must have its default action already, since that becomes the first entry of the menu.
// A click on the button still triggers it, and only the arrow beside it opens the menu.
void addAlternative(QToolButton* button, const char* menuName, QAction* alternative)
{
    auto* menu = new QMenu(button);
    menu->setObjectName(menuName);
    menu->addActions({button->defaultAction(), alternative});
    button->setPopupMode(QToolButton::MenuButtonPopup);
    button->setMenu(menu);
}

QLineEdit* createSearchField()
{
    auto* field = new QLineEdit;
    field->setObjectName("leSearch");
    field->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    field->setClearButtonEnabled(true);
    // The clear button exists only once setClearButtonEnabled has made it, and it is looked up by
    // type alone. The search icon adds a second tool button to the field, so it has to come after
    // this.
    field->findChild<QToolButton*>()->setIcon(CVrkCliMod::icon("cancel.png"));
    field->addAction(CVrkCliMod::icon("search.png"), QLineEdit::LeadingPosition);
    field->setPlaceholderText(CModOrgStructure::tr("Поиск..."));
    return field;
}

} // namespace

CModOrgStructure::CModOrgStructure(CVrkCliApp* app)
    : CVrkCliMod(app),
      ui(std::make_unique<Ui_FrmOrgStructure>()),
      mnuCreate(new QMenu(this)),
      mnuDataCreate(new QMenu(this))
{
    ui->setupUi(this);
    // The splitter scales these to the room it has: 370 of 1150 gives the tree about a third.
    ui->splitter->setSizes({treeWidth, sheetsWidth});
    mnuCreate->setObjectName("mnuCreate");
    mnuDataCreate->setObjectName("mnuDataCreate");
    connect(this, &CModOrgStructure::sheetsTurned, mnuCreate, &QMenu::close);
    // The toolbars use the form's actions and the two menus, so setupUi and the menus come first.
    fillToolBar();
    fillDataToolBar();
}

// Defaulted here because the header only declares Ui_FrmOrgStructure, and unique_ptr needs the
// complete type to delete it.
CModOrgStructure::~CModOrgStructure() = default;

bool CModOrgStructure::ModuleStart()
{
    SetModTitle(tr("Орг. структура"), "");
    if (const auto failure = tables.loadTables1(this)) {
        showFailedStart(this, failure->source, failure->text);
        return false;
    }
    setArrangement();
    treeLoader->loadOrgUpperLevel();
    // Selecting the first row shows it through tvTree_currentChanged, but an empty tree sends no
    // such signal. This call covers that case and replaces a currentItem left from an earlier
    // start.
    showCurrentRow();
    selectFirstRowIfNone();
    return true;
}

void CModOrgStructure::ModuleStop()
{
    closePickers();
    setEditorMode(OrgEditorMode::Browsing);
    dataPassport.reset();
    mainPassport.reset();
    // The loader was given a plain pointer to the model, so it goes before the model does.
    treeLoader.reset();
    treeModel.reset();
}

// Searching, expanding, collapsing, copying, pasting and the shift settings have no function, and stay disabled.
void CModOrgStructure::fillToolBar()
{
    QToolBar* bar = ui->toolBar;
    tbCreate = addCreateButton(bar, "tbCreate", mnuCreate);
    addActionButton(bar, "tbDelete", ui->actDelete, "remove.png");
    bar->addSeparator();
    addActionButton(bar, "tbSave", ui->actSave, "apply.png");
    addActionButton(bar, "tbCancel", ui->actCancel, "cancel.png");
    bar->addSeparator();
    addAlternative(addActionButton(bar, "tbExpand", ui->actExpandCurrent, "expand.png"), "mnuExpand", ui->actExpandAll);
    addAlternative(addActionButton(bar, "tbCollapse", ui->actCollapseCurrent, "collapse.png"), "mnuCollapse",
                   ui->actCollapseAll);
    bar->addSeparator();
    addActionButton(bar, "tbCopy", ui->actCopy, "copy.png");
    addActionButton(bar, "tbPaste", ui->actPaste, "paste.png");
    bar->addSeparator();
    addActionButton(bar, "tbShiftSettings", ui->actShiftSettings, "settings.png");
    bar->addSeparator();
    // What addWidget returns is the action that stands for the field in the toolbar; disabling it
    // disables the field.
    bar->addWidget(createSearchField())->setEnabled(false);
}

void CModOrgStructure::fillDataToolBar()
{
    tbDataCreate = addCreateButton(ui->tbarData, "tbDataCreate", mnuDataCreate);
    addActionButton(ui->tbarData, "tbDataDelete", ui->actDeleteData, "remove.png");
}

void CModOrgStructure::setArrangement()
{
    setModuleStyle();
    arrangeTree();
    mainPassport = std::make_unique<MainPassport>(ui->twProp);
    dataPassport = std::make_unique<DataPassport>(ui->twData);
    const MainPassport* sheet = mainPassport.get();
    connect(sheet, &MainPassport::editorTextChanged, this, &CModOrgStructure::passportLineEditChanged);
    connect(sheet, &MainPassport::buttonedit_triggered, this, &CModOrgStructure::passportButtonEdit_triggered);
    connect(sheet, &MainPassport::buttonclear_triggered, this, &CModOrgStructure::passportButtonClear_triggered);
}

void CModOrgStructure::arrangeTree()
{
    const QStringList columns{"name",    "keylink",     "type",       "isnew",   "parentkey", "orgtypekey",
                              "rezkey",  "contkey",     "menukey",    "userkey", "lastname",  "firstname",
                              "midname", "safetygroup", "shiftstart", "shiftend"};
    treeModel = std::make_unique<OrgTreeModel>(columns, nullptr);
    treeLoader = std::make_unique<OrgTreeLoader>(treeModel.get(), tables);

    QTreeView* tree = ui->tvTree;
    setOrgViewFont(tree);
    tree->setModel(treeModel.get());
    // Hidden but kept in the model, because the sheets and the save read these values from the
    // row.
    for (int column = KeyColumn; column < OrgColumn::Count; ++column)
        tree->hideColumn(column);
    connect(tree, &QTreeView::customContextMenuRequested, this, &CModOrgStructure::showContextMenu_tvTree);
    connect(tree, &QTreeView::expanded, treeModel.get(), &OrgTreeModel::setItemExpanded);
    connect(tree, &QTreeView::collapsed, treeModel.get(), &OrgTreeModel::setItemCollapsed);
    // setModel gives the view a new selection model, so this connection has to follow it and be
    // made again at each start.
    connect(tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &CModOrgStructure::tvTree_currentChanged);
}
