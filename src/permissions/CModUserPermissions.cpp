#include "CModUserPermissions.h"

#include "ui_FrmUserPermissions.h"

#include <QDialogButtonBox>
#include <QScrollBar>

namespace {

// One pixel short, so that the columns together stay within the view's frame.
int columnUnit(int width, int units)
{
    const int share = width / units;
    return share > 1 ? share - 1 : share;
}

void setColumnWidths(VrkTabGroup_Lite& table, std::initializer_list<const char*> fields, int width)
{
    for (const char* field : fields)
        table.setColumnWidth(field, width);
}

void resizeColumnsProp(QTreeView* view, int width)
{
    if (view->verticalScrollBar()->isVisible())
        width -= view->verticalScrollBar()->width();
    for (int column : {PassportNameColumn, PassportValueColumn})
        view->setColumnWidth(column, columnUnit(width, PassportColumnCount));
}

} // namespace

CModUserPermissions::CModUserPermissions(CVrkCliApp* app)
    : CVrkCliMod(app),
      ui(std::make_unique<Ui_FrmUserPermissions>())
{
    ui->setupUi(this);
    setModuleStyle();
    bindPage(ModeGroups, ui->verticalLayout_Groups);
    bindPage(ModeUsers, ui->verticalLayout_Users);
    bindPage(ModePrograms, ui->verticalLayout_Programs);
    bindPassport();
    FillToolBar();
    SetModeGroupView(ModeGroups);
    connect(this, &CModUserPermissions::signClickCurrent, this, &CModUserPermissions::onSignClickCurrent,
            Qt::QueuedConnection);
    connect(ui->splitter_Vertical, &QSplitter::splitterMoved, this, &CModUserPermissions::onSplitterMoved);
}

CModUserPermissions::~CModUserPermissions() = default;

void CModUserPermissions::resizeEvent(QResizeEvent* event)
{
    onSplitterMoved();
    CVrkCliMod::resizeEvent(event);
}

// The views of a hidden window get their sizes only after its resize event.
void CModUserPermissions::showEvent(QShowEvent* event)
{
    onSplitterMoved();
    CVrkCliMod::showEvent(event);
}

void CModUserPermissions::bindPage(ModeGroup mode, QLayout* layout)
{
    VrkTabGroup_Lite* table = &m_Pages[mode].table;
    table->BindVBoxlLayout(layout);
    connect(table->view(), &QTreeView::pressed, this, &CModUserPermissions::onRowPressed);
    connect(table, &VrkTabGroup_Lite::currentRowChanged, this, &CModUserPermissions::signClickCurrent);
    connect(table, &VrkTabGroup_Lite::signIsChanged1, this, &CModUserPermissions::onTabGroupChanged);
    connect(table, &VrkTabGroup_Lite::typingChanged, this, &CModUserPermissions::onPasspChanged);
    connect(table, &VrkTabGroup_Lite::rowCountChanged, this, &CModUserPermissions::updateCountLabel);
}

void CModUserPermissions::bindPassport()
{
    MemberTabModel* users = &m_Passport.usersModel();
    m_Passport.BindModelsTabWidg(ui->tabWidget_prop);
    connect(&m_Passport, &VrkPassport::VrkPasspChanged, this, &CModUserPermissions::onPasspChanged);
    connect(&m_Passport, &VrkPassport::VrkPasspMessage, this, &CModUserPermissions::onSignMessage);
    connect(&m_Passport, &VrkPassport::VrkPasspCategChanged, users, &MemberTabModel::ClearChanges);
    connect(ui->checkBox_Users, &QCheckBox::toggled, users, &MemberTabModel::setUntickedHidden);
    connect(ui->checkBox_Operations, &QCheckBox::toggled, &m_Passport.operationsModel(),
            &MemberTabModel::setUntickedHidden);
    connect(ui->tabWidget_prop, &QTabWidget::tabBarClicked, this, &CModUserPermissions::OntabBarClicked);
}

void CModUserPermissions::onSplitterMoved()
{
    const auto* sheet = ui->tabWidget_prop->currentWidget()->findChild<QTreeView*>();
    resizeColumns(GetTabGroup()->view()->width(), sheet->width());
}

void CModUserPermissions::resizeColumns(int tableWidth, int propWidth)
{
    if (tableWidth == 0)
        return;
    const int triesColumns = m_MaxPswTryCnt != 0;
    const int userUnit = columnUnit(tableWidth, 6 + m_TabGr_Users.hasColumn("psw_ChgTime") + triesColumns);
    const int programUnit = columnUnit(tableWidth, 4 + triesColumns);

    setColumnWidths(m_TabGr_Groups, {"nameLoc", "comment", "category"}, tableWidth / 3);
    setColumnWidths(m_TabGr_Users, {"department"}, 2 * userUnit);
    setColumnWidths(m_TabGr_Users, {"login_", "firstName", "midlName", "lastName", "psw_ChgTime", "phone"}, userUnit);
    setColumnWidths(m_TabGr_Programs, {"login_", "lastName"}, 2 * programUnit);
    setColumnWidths(m_TabGr_Programs, {"phone"}, programUnit);
    if (propWidth == 0)
        return;
    for (QTreeView* view : {ui->tV_Prop, ui->tV_Users, ui->tV_Operations})
        resizeColumnsProp(view, propWidth);
}

void CModUserPermissions::showError(const QString& title, const QString& text)
{
    popUp(title, text, MessageIconError, MessageOk);
}

void CModUserPermissions::onSignMessage(const QString& text)
{
    popUp(tr("Предупреждение"), text, MessageIconNotice, MessageClose);
}

// The box is not modal, so another row may be current by the time it is answered.
void CModUserPermissions::ask(const QString& key, const QString& title, const QString& text, const char* slot)
{
    m_AskedKey = key;
    popUp(title, text, MessageIconNotice, MessageOkCancel, slot);
}

QString CModUserPermissions::confirmedKey(QAbstractButton* button)
{
    const bool accepted = button && PopMessageBoxCreate()->ButtonRole(button) == QDialogButtonBox::AcceptRole;
    return accepted ? m_AskedKey : QString();
}
