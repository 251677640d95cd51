/*
 * Drives a module window with synthetic mouse and key events, and runs the event loop after each
 * step until queued work has had its turn. The constructor builds the application object on a
 * connection that passes through the line, then create() makes and shows the window, and start()
 * may follow at once or later. Steps first activate the window, since keys go to whichever widget
 * has the application's focus. The log, the message handler and the working folder belong to the
 * process, so all workstations share them.
 */
#include "Workstation.h"

#include "OpenEditor.h"
#include "modules.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

namespace {

QStringList hostLog;
QtMessageHandler nextHandler = nullptr;

void collectLog(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (qstrcmp(context.category, "vrk.module") == 0)
        hostLog.append(text);
    else if (!text.startsWith("This plugin does not support")) // the offscreen platform's chatter
        nextHandler(type, context, text);
}

// The host works in its data folder; here that is a temporary one.
QString prepareProcess()
{
    // One folder serves every workstation in the process. A set nextHandler marks the setup as
    // done; installing collectLog twice would make it its own next handler and recurse without
    // end.
    static const QTemporaryDir folder;
    if (!nextHandler) {
        nextHandler = qInstallMessageHandler(collectLog);
        QDir::setCurrent(folder.path());
    }
    return folder.path() + '/';
}

void showPageOf(QWidget* widget)
{
    // A tab widget keeps its pages in an inner stack, so it is the page's grandparent and not its
    // parent. The walk goes on to the top, which also brings nested tabs to the front.
    for (QWidget* page = widget; page->parentWidget(); page = page->parentWidget()) {
        auto* tabs = qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget());
        if (tabs && tabs->indexOf(page) >= 0)
            tabs->setCurrentWidget(page);
    }
}

QString menuText(const QMenu* menu, const QString& choice, QPointer<QAction>& chosen)
{
    QStringList entries;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || !action->isEnabled() || !action->isVisible())
            continue;
        // Skipped entries cannot be chosen either. If several entries have the text, the last one
        // met wins, submenus included.
        if (action->text() == choice)
            chosen = action;
        entries.append(action->text() + (action->menu() ? '[' + menuText(action->menu(), choice, chosen) + ']' : ""));
    }
    return entries.join(',');
}

} // namespace

// The line is declared before the application object, so it is destroyed after it and outlives the
// connections that it wrapped.
Workstation::Workstation(TestServer& server, const char* module, Start when, ModuleFactory factory)
    : app([this, &server] { return line.wrap(server.openConnection()); }, prepareProcess()),
      m_module(module),
      m_factory(factory ? factory : CppCliModule)
{
    app.libraryFile = "libVrkTools.so.2";
    create();
    if (when == StartNow)
        start();
}

Workstation::~Workstation()
{
    // Stopping the window may still post deletions and write to the log, so both are dealt with
    // afterwards, and the next workstation starts with an empty log.
    m_runner.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    hostLog.clear();
}

bool Workstation::start()
{
    const bool result = m_runner->start();
    settle();
    return result;
}

void Workstation::reopen()
{
    // Only the runner is replaced; the application object, the line and the prepared answers stay.
    // Nothing may call settle() until create() has made the new runner.
    m_runner.reset();
    create();
    start();
}

void Workstation::settle()
{
    constexpr int rounds = 3; // a notification may queue a call that queues another
    for (int round = 0; round < rounds; ++round) {
        QCoreApplication::processEvents();
        // processEvents() leaves deferred deletions alone, so objects given to deleteLater() would
        // otherwise live on through the test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_runner->catchUp();
    }
}

QAction* Workstation::action(const QString& name) const
{
    if (auto* named = window()->findChild<QAction*>(name))
        return named;
    QAction* found = nullptr;
    for (QAction* candidate : window()->findChildren<QAction*>()) {
        // Takes the first visible action with this text; a hidden one serves only if none is
        // visible.
        if (candidate->text().trimmed() == name && (!found || !found->isVisible()))
            found = candidate;
    }
    if (!found)
        qFatal("the window has no action '%s'", qPrintable(name));
    return found;
}

bool Workstation::trigger(const QString& actionName)
{
    activate();
    // Looked up after activate(), because settling may change the actions or their state. The
    // result tells that the action was triggered, not that it succeeded.
    QAction* wanted = action(actionName);
    if (!wanted->isEnabled())
        return false;
    wanted->trigger();
    settle();
    return true;
}

bool Workstation::click(QAbstractItemView* view, const QModelIndex& cell)
{
    // Activating the window runs the event loop, in which rows may move or vanish; a plain index
    // could then point to the wrong cell.
    const QPersistentModelIndex target = cell;
    activate();
    showPageOf(view);
    if (!target.isValid() || !view->isEnabled() || !view->isVisible())
        return false;
    view->scrollTo(target);
    // The middle of the visible part: for a cell 1000 pixels wide in a viewport of 300, the middle
    // of the whole cell would lie outside.
    const QPoint position = view->visualRect(target).intersected(view->viewport()->rect()).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, position);
    settle();
    return true;
}

bool Workstation::click(const QString& viewName, const QString& path, int column)
{
    // Lets waiting notifications in first, so that the path is looked up in the current rows.
    activate();
    return click(view(viewName), findRow(view(viewName)->model(), path, column));
}

bool Workstation::type(const QString& text)
{
    const QPointer<QWidget> editor = QApplication::focusWidget();
    // An item view can accept input methods too, but keys sent to it would search or open an
    // editor instead of replacing text.
    if (!editor || !editor->testAttribute(Qt::WA_InputMethodEnabled) || qobject_cast<QAbstractItemView*>(editor))
        return false;
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    // Typing replaces the selection; with no character to type, the selection has to be deleted.
    if (text.isEmpty())
        QTest::keyClick(editor, Qt::Key_Backspace);
    typeText(editor, text);
    settle();
    return true;
}

bool Workstation::edit(const QString& viewName, const QString& path, const QString& text, int column)
{
    if (!openCellEditor(viewName, path, column) || !type(text))
        return false;
    press(Qt::Key_Return);
    return true;
}

QWidget* Workstation::openCellEditor(const QString& viewName, const QString& path, int column)
{
    if (!click(viewName, path, column))
        return nullptr;
    // The click may have opened the editor already, and F2 would then go to the editor itself.
    if (!openEditor(view(viewName)))
        press(Qt::Key_F2);
    // After a click on the current cell, a view may wait to see whether a second one follows, and ignores F2 meanwhile.
    if (!openEditor(view(viewName)) && view(viewName)->currentIndex().flags().testFlag(Qt::ItemIsEditable))
        std::ignore = QTest::qWaitFor([&] { return openEditor(view(viewName)) != nullptr; }, 1000);
    QWidget* editor = openEditor(view(viewName));
    if (editor)
        editor->setFocus();
    return editor;
}

void Workstation::press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : window(), key, modifiers);
    settle();
}

QString Workstation::contextMenu(QAbstractItemView* view, const QString& choice)
{
    activate();
    QString text;
    QObject scope;
    // The menu may block inside sendEvent() below, so the timer reads it from within the menu's
    // own loop. If the timer has not fired by the end, it dies with `scope`, before the locals
    // that it refers to.
    QTimer::singleShot(0, &scope, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            QPointer<QAction> chosen;
            text = menuText(menu, choice, chosen);
            // Closed before the choice is triggered, so that a dialog opened by the action does
            // not meet an open menu. Closing may delete the actions, hence the guarded pointer.
            menu->close();
            if (chosen)
                chosen->trigger();
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, view->visualRect(view->currentIndex()).center());
    QApplication::sendEvent(view->viewport(), &event);
    settle();
    return text;
}

QString Workstation::popUpText() const
{
    const auto* box = window()->findChild<CPopMessageBox*>();
    return box && box->isVisible() ? box->text() : QString();
}

bool Workstation::answerPopUp(QDialogButtonBox::StandardButton button)
{
    const auto* box = window()->findChild<CPopMessageBox*>();
    QPushButton* wanted = box ? box->findChild<QDialogButtonBox*>()->button(button) : nullptr;
    // The buttons of a hidden box are not visible either, so an old pop-up cannot be answered.
    if (!wanted || !wanted->isVisible())
        return false;
    wanted->click();
    settle();
    return true;
}

QStringList Workstation::takeLog()
{
    return std::exchange(hostLog, {});
}

void Workstation::create()
{
    std::unique_ptr<CVrkCliMod> module(m_factory(&app, m_module));
    if (!module)
        qFatal("there is no module '%s'", m_module);
    // Has to come before the lines below: window() asks the runner for the window, and activate()
    // settles through it.
    m_runner = std::make_unique<ModuleRunner>(std::move(module), m_module);
    window()->resize(1280, 800);
    window()->show();
    activate();
}

void Workstation::activate()
{
    // With two workstations the focus may be in the other one's window, and keys would go there.
    if (QApplication::activeWindow() != window()) {
        window()->activateWindow();
        QApplication::setActiveWindow(window());
    }
    settle();
}

void typeText(QWidget* widget, const QString& text)
{
    const QPointer<QWidget> target = widget;
    for (const QChar character : text) {
        // A key may close the editor and delete it; the remaining characters are then dropped.
        if (target)
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(character), Qt::NoModifier);
    }
}
