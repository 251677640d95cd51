#pragma once

#include "ModuleRunner.h"

#include <QTabWidget>

/// The host's window: one tab for each running module.
class HostWindow : public QTabWidget
{
public:
    HostWindow();

    void addModule(std::unique_ptr<CVrkCliMod> window, const QString& name);
    /// Call once the window is shown, so that the modules know their size.
    void startModules();

protected:
    /// Closes the modules one by one, and stays open when one of them does.
    void closeEvent(QCloseEvent* event) override;

private:
    void showOwnerOf(QWidget* focused);
    void updateCaption(CVrkCliMod* module);

    std::vector<std::unique_ptr<ModuleRunner>> m_modules;
};
