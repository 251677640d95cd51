// The three modes, the window's state text and the About box.

#include "CModUserPermissions.h"

#include "CStringParams.h"
#include "ui_FrmUserPermissions.h"

#include <QActionGroup>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>

namespace {

// Indexed by ModeGroup, so the order must follow the enum's values. The names go into the saved
// state and are matched again by restoreMode; a renamed entry would no longer restore older
// states.
constexpr const char* modeNames[] = {"Groups", "Users", "Programs"};
// Base64 has no comma in its alphabet, so the splitter's state cannot be cut in two by this
// separator.
constexpr char stateSeparator = ',';

bool isNamed(const QString& text, const char* name)
{
    return text.compare(name, Qt::CaseInsensitive) == 0;
}

} // namespace

// Switches without saving, so callers store pending edits first. m_ModeGroup is set before the
// rest because the row, the count and the tabs are all worked out from it.
void CModUserPermissions::SetModeGroupView(ModeGroup mode)
{
    m_ModeGroup = mode;
    m_Pages[mode].modeAction->setChecked(true);
    for (const Page& page : m_Pages)
        page.actions->setVisible(&page == &m_Pages[mode]);
    ui->stackedWidget->setCurrentIndex(mode);
    showCurrentRow();
    updateCountLabel();
    SetVisTabsPassport();
    onSplitterMoved();
}

void CModUserPermissions::ExecModeActGroup(ModeGroup mode)
{
    if (mode != m_ModeGroup && onActSave_Triggered() == SaveResult::Saved)
        SetModeGroupView(mode);
    // When the save is refused or fails, m_ModeGroup is still the old mode, and this puts the
    // check mark back on its action after the user's click moved it.
    m_Pages[m_ModeGroup].modeAction->setChecked(true);
}

// Only a group has members and operations.
void CModUserPermissions::SetVisTabsPassport()
{
    QTabWidget* tabs = ui->tabWidget_prop;
    for (QWidget* page : {ui->tab_10, ui->tab_2})
        tabs->setTabVisible(tabs->indexOf(page), m_ModeGroup == ModeGroups);
    tabs->setCurrentIndex(m_ModeGroup == ModeGroups ? m_PasspTabIndex : tabs->indexOf(ui->tab));
}

void CModUserPermissions::updateCountLabel()
{
    const QString patterns[] = {tr(" Всего групп: %1"), tr(" Всего пользователей: %1"), tr(" Всего программ: %1")};
    m_CountLabel->setText(patterns[m_ModeGroup].arg(GetTabGroup()->rowCount()));
}

// Empty when there is no library file to name. baseName() stops at the first dot, so a library
// "adm.v2.dll" would be written as "adm" before the module's name.
QString CModUserPermissions::stateModule() const
{
    if (!app() || app()->libraryFile.isEmpty())
        return {};
    CStringParams state;
    state.setValue("cpp_mod", QString("%1.%2").arg(QFileInfo(app()->libraryFile).baseName(), moduleName()));
    state.setValue("current_mode", modeNames[m_ModeGroup]);
    state.setValue("splitter", ui->splitter_Vertical->saveState().toBase64());
    return state.getParams(stateSeparator);
}

// True when at least one known key was applied; other keys, such as cpp_mod, are passed over.
// Restoring a mode goes through ExecModeActGroup, so it may save pending edits first.
bool CModUserPermissions::setStateModule(const QString& text)
{
    CStringParams state;
    state.setParams(text, stateSeparator);
    bool applied = false;
    for (const QString& key : state.getKeys()) {
        if (isNamed(key, "current_mode")) {
            applied |= restoreMode(state.getValue(key));
        } else if (isNamed(key, "splitter")) {
            ui->splitter_Vertical->restoreState(QByteArray::fromBase64(state.getValue(key).toUtf8()));
            onSplitterMoved();
            applied = true;
        }
    }
    return applied;
}

// True means that the name is known, not that the mode was entered: a refused save leaves the
// window in its old mode.
bool CModUserPermissions::restoreMode(const QString& name)
{
    for (const ModeGroup mode : {ModeGroups, ModeUsers, ModePrograms}) {
        if (isNamed(name, modeNames[mode])) {
            ExecModeActGroup(mode);
            return true;
        }
    }
    return false;
}

void CModUserPermissions::ExecAboutProg()
{
    QMessageBox::about(this, tr("О программе"),
                       tr("Модуль \"Администрирование\" АРМ Дарна-14\r\nНомер версии  %1\r\n").arg("2.1.0.20000"));
}
