#include "Termination.h"

#include <QApplication>
#include <QEvent>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

sigset_t terminationSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

} // namespace

int TerminationWatch::block()
{
    const sigset_t set = terminationSignals();
    sigprocmask(SIG_BLOCK, &set, nullptr);
    return signalfd(-1, &set, SFD_CLOEXEC);
}

TerminationWatch::TerminationWatch(int descriptor, QWidget* window) : QObject(window), m_window(window)
{
    auto* notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this, descriptor] { takeSignal(descriptor); });
}

void TerminationWatch::takeSignal(int descriptor)
{
    signalfd_siginfo received;
    if (read(descriptor, &received, sizeof received) <= 0)
        return;
    const sigset_t set = terminationSignals();
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    m_requested = true;
    closeOnceNoDialogIsOpen();
}

// A modal dialog runs a loop of its own, and the code that opened it goes on once it ends: closing the window
// under it would take its data away.
void TerminationWatch::closeOnceNoDialogIsOpen()
{
    if (!m_requested)
        return;
    if (QWidget* dialog = QApplication::activeModalWidget()) {
        if (dialog != m_dialog) {
            m_dialog = dialog;
            dialog->installEventFilter(this);
            connect(dialog, &QObject::destroyed, this, &TerminationWatch::closeLater);
        }
        return;
    }
    m_requested = false;
    m_window->close();
}

// Once the dialog's caller has gone on, which may open another dialog in its place.
void TerminationWatch::closeLater()
{
    QTimer::singleShot(0, this, &TerminationWatch::closeOnceNoDialogIsOpen);
}

bool TerminationWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_dialog && event->type() == QEvent::Hide) {
        watched->removeEventFilter(this);
        disconnect(watched, nullptr, this, nullptr);
        m_dialog = nullptr;
        closeLater();
    }
    return false;
}
