#pragma once

#include <QPointer>
#include <QWidget>

/// Ctrl+C or a termination request closes the window the ordinary way, so that unsaved edits are asked about.
/// One that comes while a modal dialog is open is kept until that dialog, and any that is open under it or opens in
/// its place, has ended. A second one ends the process.
class TerminationWatch : public QObject
{
public:
    /// Holds the signals back from their default action and gives a descriptor on which they arrive.
    /// Must run before any thread is started, which would otherwise take the signals itself.
    static int block();

    TerminationWatch(int descriptor, QWidget* window);

private:
    void takeSignal(int descriptor);
    void closeOnceNoDialogIsOpen();
    void closeLater();
    bool eventFilter(QObject* watched, QEvent* event) override;

    QWidget* m_window;
    QPointer<QWidget> m_dialog; // the modal dialog that the request waits for
    bool m_requested = false;
};
