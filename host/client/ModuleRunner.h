#pragma once

#include "CVrkCliMod.h"

#include <QPointer>
#include <QTimer>

/// Owns one module window and takes it through its life: ModuleStart, SetParamState, then MessageOn and
/// AppIdleEvent from the event loop, and at the end GetParamState and ModuleStop.
///
/// The end comes with the runner's destruction, or with that of the window's Qt parent if that goes first: the
/// parent then deletes the window itself. A null window, as the entry point gives for an unknown name, is reported
/// and leaves a runner that does nothing.
class ModuleRunner : public QObject
{
    Q_OBJECT

public:
    ModuleRunner(std::unique_ptr<CVrkCliMod> window, const QString& name);
    ~ModuleRunner() override;

    /// Null once the window is gone, or when there was none.
    CVrkCliMod* window() const { return m_window; }

    /// What ModuleStart returned; false without a window.
    bool start();
    /// Hands over the waiting notifications now, and tells the window that the application is idle.
    void catchUp();

protected:
    bool eventFilter(QObject* window, QEvent* event) override;

private:
    bool running() const { return m_started && m_window; }
    void watchParent(QObject* parent);
    void stop();
    void deliver();
    void idle();

    QPointer<CVrkCliMod> m_window; // owned, unless its Qt parent deletes it first
    QMetaObject::Connection m_parentGone;
    QTimer m_delivery;
    bool m_started = false;
    bool m_busy = false; // a modal box within a call to the window must not let the next call in
};
