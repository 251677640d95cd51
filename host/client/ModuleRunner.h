#pragma once

#include "CVrkCliMod.h"

#include <QTimer>

/// Owns one module window and takes it through its life: ModuleStart, SetParamState, then MessageOn and
/// AppIdleEvent from the event loop, and on destruction GetParamState and ModuleStop.
class ModuleRunner : public QObject
{
    Q_OBJECT

public:
    ModuleRunner(std::unique_ptr<CVrkCliMod> window, const QString& name);
    ~ModuleRunner() override;

    CVrkCliMod* window() const { return m_window.get(); }

    /// What ModuleStart returned.
    bool start();
    /// Hands over the waiting notifications now, and tells the window that the application is idle.
    void catchUp();

private:
    void deliver();
    void idle();

    std::unique_ptr<CVrkCliMod> m_window;
    QTimer m_delivery;
    bool m_started = false;
    bool m_busy = false; // a modal box within a call to the window must not let the next call in
};
