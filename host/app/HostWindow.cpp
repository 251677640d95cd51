#include "HostWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>

#include <algorithm>

HostWindow::HostWindow(Factory create) : m_create(std::move(create))
{
    setWindowTitle("VrkTools");
    setDocumentMode(true);
    resize(screen()->availableSize() * 0.9);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* focused) { showOwnerOf(focused); });
}

HostWindow::~HostWindow()
{
    qApp->disconnect(this); // the focus still moves while the base class goes
}

bool HostWindow::addModule(const QString& name)
{
    if (!insertModule(count(), name))
        return false;
    m_names.append(name);
    return true;
}

void HostWindow::startModules()
{
    for (const auto& runner : m_modules)
        start(*runner);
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
        if (!module->close()) {
            reopenClosedModules();
            return event->ignore();
        }
        m_modules.erase(m_modules.begin());
    }
    event->accept();
}

bool HostWindow::insertModule(int tab, const QString& name)
{
    CVrkCliMod* module = m_create(name);
    if (!module)
        return false;
    m_modules.push_back(std::make_unique<ModuleRunner>(std::unique_ptr<CVrkCliMod>(module), name));
    insertTab(tab, module, name);
    connect(module, &CVrkCliMod::captionChanged, this, [this, module] { updateCaption(module); });
    return true;
}

// A module that agreed to close has ended its session, so a new window takes its place.
void HostWindow::reopenClosedModules()
{
    QWidget* refusing = currentWidget();
    for (int tab = 0; tab < m_names.size(); ++tab) {
        const auto* module = static_cast<CVrkCliMod*>(widget(tab));
        if ((!module || module->moduleName() != m_names[tab]) && insertModule(tab, m_names[tab]))
            start(*m_modules.back());
    }
    setCurrentWidget(refusing);
}

void HostWindow::start(ModuleRunner& runner)
{
    setCurrentWidget(runner.window());
    runner.start();
    updateCaption(runner.window());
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
