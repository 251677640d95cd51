#include "ModuleRunner.h"

#include <QAbstractEventDispatcher>
#include <QScopedValueRollback>

ModuleRunner::ModuleRunner(std::unique_ptr<CVrkCliMod> window, const QString& name) : m_window(std::move(window))
{
    m_window->setModuleName(name);
    m_delivery.setSingleShot(true);
    connect(&m_delivery, &QTimer::timeout, this, &ModuleRunner::deliver);
    connect(m_window->subscriber(), &CVrkCliAbo::messageQueued, this, [this] {
        if (!m_delivery.isActive())
            m_delivery.start();
    });
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, &ModuleRunner::idle);
}

ModuleRunner::~ModuleRunner()
{
    m_window->subscriber()->disconnect(this);
    if (!std::exchange(m_started, false))
        return;
    m_window->app()->windowStates[m_window->moduleName()] = m_window->GetParamState();
    m_window->ModuleStop();
}

bool ModuleRunner::start()
{
    // The tables that the window is about to load hold these changes already.
    m_window->subscriber()->dropMessages();
    const bool result = m_window->ModuleStart();
    if (const QString state = m_window->StateWinLoad(); !state.isEmpty())
        m_window->SetParamState(state);
    m_started = true;
    m_delivery.start();
    return result;
}

void ModuleRunner::catchUp()
{
    deliver();
    idle();
}

void ModuleRunner::deliver()
{
    if (!m_started || m_busy || !m_window->subscriber()->hasMessages())
        return;
    const QScopedValueRollback busy(m_busy, true);
    m_window->MessageOn();
    if (m_window->subscriber()->hasMessages())
        m_delivery.start();
}

void ModuleRunner::idle()
{
    if (m_started && !m_busy)
        m_window->AppIdleEvent();
}
