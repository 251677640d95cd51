// The actions, the tool bar and the context menus.

#include "CModUserPermissions.h"

#include "ui_FrmUserPermissions.h"

#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace {

void offerMenu(QAbstractScrollArea* area, QMenu* menu)
{
    area->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(area, &QWidget::customContextMenuRequested, menu,
                     [area, menu](const QPoint& position) { menu->popup(area->viewport()->mapToGlobal(position)); });
}

QWidget* createSpacer()
{
    auto* spacer = new QWidget;
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return spacer;
}

QToolButton* createAboutButton()
{
    auto* button = new QToolButton;
    button->setObjectName("aboutButton");
    button->setIcon(QIcon(":/Info"));
    button->setToolTip(CModUserPermissions::tr("О программе"));
    return button;
}

} // namespace

QAction* CModUserPermissions::createAction(const char* name, const QString& text, const QString& icon)
{
    auto* action = new QAction(QIcon(icon), text, this);
    action->setObjectName(name);
    return action;
}

template <class Handler>
QAction* CModUserPermissions::createAction(ModeGroup mode, const char* name, const QString& text, const QString& icon,
                                           Handler handler)
{
    QAction* action = m_Pages[mode].actions->addAction(createAction(name, text, icon));
    connect(action, &QAction::triggered, this, handler);
    return action;
}

void CModUserPermissions::SetModeActions()
{
    m_Pages[ModeGroups].modeAction = createAction("actGroups", tr("Группы"), ":/Groups");
    m_Pages[ModeUsers].modeAction = createAction("actUsers", tr("Пользователи"), ":/Users");
    m_Pages[ModePrograms].modeAction = createAction("actPrograms", tr("Программы"), ":/Programs");
    auto* modes = new QActionGroup(this);
    for (const ModeGroup mode : {ModeGroups, ModeUsers, ModePrograms}) {
        Page& page = m_Pages[mode];
        page.actions = new QActionGroup(this);
        modes->addAction(page.modeAction)->setCheckable(true);
        connect(page.modeAction, &QAction::triggered, this, [this, mode] { ExecModeActGroup(mode); });
    }

    m_ActSave = createAction("actSave", tr("Сохранить изменения"), ":/Post");
    m_ActCancel = createAction("actCancel", tr("Отменить изменения"), ":/Cancel");
    connect(m_ActSave, &QAction::triggered, this, &CModUserPermissions::onActSave_Triggered);
    connect(m_ActCancel, &QAction::triggered, this, &CModUserPermissions::onActCancel_Triggered);
    AvailEdit(false);
}

void CModUserPermissions::SetGroupsActions()
{
    using Self = CModUserPermissions;
    m_Pages[ModeGroups].recordActions = {
        createAction(ModeGroups, "actAddGroup", tr("Добавить группу"), ":/GroupAdd", &Self::AddNewGroup),
        createAction(ModeGroups, "actCopyGroup", tr("Добавить копию группы"), ":/GroupTemplateAdd",
                     &Self::AddCopyGroup),
        createAction(ModeGroups, "actDelGroup", tr("Удалить группу"), ":/GroupDel", &Self::DelGroup)};
    CreateContextMenu(ModeGroups, {});
}

void CModUserPermissions::SetUsersActions()
{
    using Self = CModUserPermissions;
    m_Pages[ModeUsers].recordActions = {
        createAction(ModeUsers, "actAddUser", tr("Добавить пользователя"), ":/UserAdd", &Self::AddNewUserProg),
        createAction(ModeUsers, "actDelUser", tr("Удалить пользователя"), ":/UserDel", &Self::DelUserProg),
        createAction(ModeUsers, "actChangePsw", tr("Сменить пароль"), ":/ChangePassWord", &Self::ChangePswPassword)};
    m_ActIPRange = createAction(ModeUsers, "actIPRange", tr("Задать диапазон IP-адресов"), ":/IP", &Self::SetIPRange);
    m_ActUnblockUser = createAction(ModeUsers, "actUnblockUser", tr("Разблокировать пользователя"), ":/Unlock",
                                    &Self::ActRemoveUserBlock);
    m_ActUnblockUser->setEnabled(false);
    m_ActPinCode =
        createAction(ModeUsers, "actPinCode", tr("Задать PIN-код для телеуправления"), ":/ChangePin", &Self::ChangePin);
    CreateContextMenu(ModeUsers, {m_ActPinCode, m_ActIPRange});
}

void CModUserPermissions::SetProgramsActions()
{
    using Self = CModUserPermissions;
    m_Pages[ModePrograms].recordActions = {
        createAction(ModePrograms, "actAddProgram", tr("Добавить программу"), ":/ProgramAdd", &Self::AddNewUserProg),
        createAction(ModePrograms, "actDelProgram", tr("Удалить программу"), ":/ProgramDel", &Self::DelUserProg)};
    m_ActResetPsw =
        createAction(ModePrograms, "actResetPsw", tr("Сбросить пароль"), ":/RemovePassWord", &Self::DelPswPassword);
    m_ActUnblockProgram = createAction(ModePrograms, "actUnblockProgram", tr("Разблокировать программу"), ":/Unlock",
                                       &Self::ActRemoveProgBlock);
    m_ActUnblockProgram->setEnabled(false);
    CreateContextMenu(ModePrograms, {m_ActResetPsw});
}

void CModUserPermissions::FillToolBar()
{
    SetModeActions();
    SetGroupsActions();
    SetUsersActions();
    SetProgramsActions();
    m_CountLabel = new QLabel;
    m_CountLabel->setObjectName("countLabel");
    QToolButton* about = createAboutButton();
    connect(about, &QToolButton::clicked, this, &CModUserPermissions::ExecAboutProg);

    QToolBar* bar = ui->TlBar;
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const Page& page : m_Pages)
        bar->addAction(page.modeAction);
    bar->addSeparator();
    bar->addActions(m_Pages[ModeGroups].recordActions + m_Pages[ModeUsers].recordActions);
    bar->addAction(m_ActIPRange);
    bar->addActions(m_Pages[ModePrograms].recordActions + QList{m_ActSave, m_ActCancel});
    bar->addSeparator();
    for (QWidget* widget : std::initializer_list<QWidget*>{m_CountLabel, createSpacer(), about})
        bar->addWidget(widget);
}

// Adds what depends on the server's tables.
void CModUserPermissions::completeToolBar()
{
    if (MDRFldByName(m_Users.array.arrayHandle, "psw_cmd"))
        ui->TlBar->insertAction(m_ActIPRange, m_ActPinCode);
    if (m_MaxPswTryCnt != 0) {
        ui->TlBar->insertAction(m_ActIPRange, m_ActUnblockUser);
        ui->TlBar->insertAction(m_ActSave, m_ActUnblockProgram);
    }
    ui->TlBar->insertSeparator(m_ActSave);
    for (const ModeGroup mode : {ModeGroups, ModeUsers, ModePrograms})
        m_Pages[mode].actions->setEnabled(tableOf(mode).array.FldCount() > 0);
}

void CModUserPermissions::CreateContextMenu(ModeGroup mode, const QList<QAction*>& furtherActions)
{
    auto* menu = new QMenu(this);
    menu->addActions(m_Pages[mode].recordActions + furtherActions);
    menu->addSeparator();
    menu->addActions({m_ActSave, m_ActCancel});
    for (QAbstractItemView* view : ui->stackedWidget->widget(mode)->findChildren<QAbstractItemView*>())
        offerMenu(view, menu);
    // The actions work on the current row, which must still be the one that the menu was opened for.
    connect(&m_Pages[mode].table, &VrkTabGroup_Lite::currentRowChanged, menu, &QMenu::close);
}

void CModUserPermissions::SetEnabledActGroup(ModeGroup mode, bool on)
{
    for (QAction* action : qAsConst(m_Pages[mode].recordActions))
        action->setEnabled(on);
}
