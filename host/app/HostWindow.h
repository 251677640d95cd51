#pragma once

#include "ModuleRunner.h"

#include <QTabWidget>

/// The host's window: one tab for each running module.
class HostWindow : public QTabWidget
{
public:
    /// Makes the window of the named module, or gives null.
    using Factory = std::function<CVrkCliMod*(const QString& name)>;

    explicit HostWindow(Factory create);
    ~HostWindow() override;

    /// False when there is no such module.
    bool addModule(const QString& name);
    /// Call once the window is shown, so that the modules know their size.
    void startModules();

protected:
    /// Closes the modules one by one, and stays open, with all its tabs, when one of them does.
    void closeEvent(QCloseEvent* event) override;

private:
    bool insertModule(int tab, const QString& name);
    void reopenClosedModules();
    void start(ModuleRunner& runner);
    void showOwnerOf(QWidget* focused);
    void updateCaption(CVrkCliMod* module);

    Factory m_create;
    QStringList m_names; // in the order of the tabs
    std::vector<std::unique_ptr<ModuleRunner>> m_modules;
};
