#pragma once

#include "Line.h"
#include "Modals.h"
#include "ModuleRunner.h"
#include "TestServer.h"
#include "Views.h"

#include <QDialogButtonBox>
#include <QTest>

/// One real module window on a test server, driven as a user would. Every step ends with settle().
/// A step that a user could not take (no such row, a disabled action) does nothing and gives false.
class Workstation
{
public:
    enum Start { StartNow, StartLater };

    /// `factory` defaults to the plug-in's entry point.
    Workstation(TestServer& server, const char* module, Start when = StartNow, ModuleFactory factory = nullptr);
    ~Workstation();

    /// What ModuleStart returned.
    bool start();
    /// Stops the window as the host does, and starts a new one with the state text that it left.
    void reopen();
    /// Runs the event loop until the notifications are in and the window has been idle.
    void settle();

    template <class Window = CVrkCliMod>
    Window* window() const
    {
        return static_cast<Window*>(m_runner->window());
    }

    /// By object name; a missing one ends the test program.
    template <class Child>
    Child* child(const QString& name) const
    {
        auto* found = window()->findChild<Child*>(name);
        if (!found)
            qFatal("the window has no '%s'", qPrintable(name));
        return found;
    }

    QAbstractItemView* view(const QString& name) const { return child<QAbstractItemView>(name); }
    /// By object name, or else by text.
    QAction* action(const QString& name) const;

    bool trigger(const QString& actionName);
    /// Clicks a cell, after bringing its tab page and its row into view.
    bool click(QAbstractItemView* view, const QModelIndex& cell);
    bool click(const QString& viewName, const QString& path, int column = 0);
    /// Replaces the text of the editor that has the focus by typing; it stays open.
    bool type(const QString& text);
    /// Opens a cell's editor, types the text, and presses Enter.
    bool edit(const QString& viewName, const QString& path, const QString& text, int column = 1);
    /// Opens a cell's editor and gives it the focus; null when the cell has none.
    QWidget* openCellEditor(const QString& viewName, const QString& path, int column = 1);
    /// Sends a key to the widget that has the focus.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    /// Opens the view's context menu and gives its enabled entries, such as "Добавить[Папку],Удалить".
    /// Then chooses the entry with this text, if one is given.
    QString contextMenu(QAbstractItemView* view, const QString& choice = {});

    /// The text of the window's pop-up message box; empty while that is hidden.
    QString popUpText() const;
    bool answerPopUp(QDialogButtonBox::StandardButton button);
    Modals& modals() { return *m_modals; }
    /// What the windows have written to the host's log since the last call.
    static QStringList takeLog();

    Line line;
    CVrkCliApp app;

private:
    void create();
    void activate();

    const char* m_module;
    ModuleFactory m_factory;
    std::shared_ptr<Modals> m_modals = Modals::shared();
    std::unique_ptr<ModuleRunner> m_runner;
};

/// Sends key presses for any text; QTest::keyClicks knows Latin-1 only.
void typeText(QWidget* widget, const QString& text);
