#include "ModuleRunner.h"

#include <QAbstractEventDispatcher>
#include <QEvent>
#include <QScopedValueRollback>

ModuleRunner::ModuleRunner(std::unique_ptr<CVrkCliMod> window, const QString& name) : m_window(window.release())
{
    if (!m_window) {
        qWarning("%s", qPrintable(QString("Модуль \"%1\" не создан: точка входа не дала окна").arg(name)));
        return;
    }
    m_window->setModuleName(name);
    m_delivery.setSingleShot(true);
    connect(&m_delivery, &QTimer::timeout, this, &ModuleRunner::deliver);
    connect(m_window->subscriber(), &CVrkCliAbo::messageQueued, this, [this] {
        if (!m_delivery.isActive())
            m_delivery.start();
    });
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, &ModuleRunner::idle);
    m_window->installEventFilter(this);
    watchParent(m_window->parent());
}

ModuleRunner::~ModuleRunner()
{
    stop();
    delete m_window;
}

bool ModuleRunner::start()
{
    if (!m_window)
        return false;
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

// Only the window is watched. It may be half destroyed here, since its children's going is an event too.
bool ModuleRunner::eventFilter(QObject* window, QEvent* event)
{
    if (event->type() == QEvent::ParentChange)
        watchParent(window->parent());
    return false;
}

// A widget tells of its destruction before it deletes its children, so the window is still whole when stop() runs.
// Whichever ancestor goes, the parent goes with it.
void ModuleRunner::watchParent(QObject* parent)
{
    disconnect(m_parentGone);
    if (parent)
        m_parentGone = connect(parent, &QObject::destroyed, this, &ModuleRunner::stop);
}

void ModuleRunner::stop()
{
    m_delivery.stop();
    if (!m_window || !std::exchange(m_started, false))
        return;
    m_window->subscriber()->disconnect(this);
    m_window->app()->windowStates[m_window->moduleName()] = m_window->GetParamState();
    m_window->ModuleStop();
}

void ModuleRunner::deliver()
{
    if (!running() || m_busy || !m_window->subscriber()->hasMessages())
        return;
    const QScopedValueRollback busy(m_busy, true);
    m_window->MessageOn();
    if (m_window->subscriber()->hasMessages())
        m_delivery.start();
}

void ModuleRunner::idle()
{
    if (running() && !m_busy)
        m_window->AppIdleEvent();
}
