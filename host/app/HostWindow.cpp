#include "HostWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>

#include <algorithm>

HostWindow::HostWindow()
{
    setWindowTitle("VrkTools");
    setDocumentMode(true);
    resize(screen()->availableSize() * 0.9);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* focused) { showOwnerOf(focused); });
}

void HostWindow::addModule(std::unique_ptr<CVrkCliMod> window, const QString& name)
{
    CVrkCliMod* module = window.get();
    m_modules.push_back(std::make_unique<ModuleRunner>(std::move(window), name));
    addTab(module, name);
    connect(module, &CVrkCliMod::captionChanged, this, [this, module] { updateCaption(module); });
}

void HostWindow::startModules()
{
    for (const auto& runner : m_modules) {
        setCurrentWidget(runner->window());
        runner->start();
        updateCaption(runner->window());
    }
    setCurrentIndex(0);
}

void HostWindow::closeEvent(QCloseEvent* event)
{
    // What was typed into an open editor counts as an edit, so it has to be in the model before anyone is asked.
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    // Modules that will ask come first: backing out of the question then leaves every other tab in place.
    std::stable_partition(m_modules.begin(), m_modules.end(),
                          [](const auto& runner) { return runner->window()->hasUnsavedEdits(); });
    while (!m_modules.empty()) {
        CVrkCliMod* module = m_modules.front()->window();
        setCurrentWidget(module);
        if (!module->close())
            return event->ignore();
        m_modules.erase(m_modules.begin());
    }
    event->accept();
}

// A pop-up outlasts a switch of tabs, and must not be answered in front of another module's data.
void HostWindow::showOwnerOf(QWidget* focused)
{
    if (!focused || focused->window() == this)
        return;
    for (QWidget* owner = focused; owner; owner = owner->parentWidget()) {
        if (qobject_cast<CVrkCliMod*>(owner))
            return setCurrentWidget(owner);
    }
}

void HostWindow::updateCaption(CVrkCliMod* module)
{
    if (!module->modTitle().isEmpty())
        setTabText(indexOf(module), module->modTitle() + (module->isEdit() ? " *" : ""));
}
