/*
 * Watches the whole application for dialogs as they show and responds to the modal ones from a
 * first-in, first-out queue of handlers. answer() and enter() only queue a handler, so they have
 * to come before the step that opens the dialog. Pop-up boxes are noted but get no response.
 */
#include "Modals.h"

#include "CPopMessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QTimer>

namespace {

void dismiss(QDialog* dialog)
{
    // A message box has to be left through a button, or its caller gets no proper answer.
    auto* box = qobject_cast<QMessageBox*>(dialog);
    if (box && box->escapeButton())
        box->escapeButton()->click();
    else
        dialog->close();
}

} // namespace

std::shared_ptr<Modals> Modals::shared()
{
    // Holds no ownership: the filter goes with its last owner, and a later call installs a new
    // one.
    static std::weak_ptr<Modals> current;
    auto modals = current.lock();
    if (!modals) {
        current = modals = std::make_shared<Modals>();
        qApp->installEventFilter(modals.get());
    }
    return modals;
}

void Modals::answer(QMessageBox::StandardButton button)
{
    handle([button](QDialog* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        if (box && box->button(button))
            box->button(button)->click();
        else
            dismiss(dialog);
    });
}

void Modals::enter(const QString& text)
{
    handle([text](QDialog* dialog) {
        auto* input = qobject_cast<QInputDialog*>(dialog);
        if (!input)
            return dismiss(dialog);
        input->setTextValue(text);
        input->accept();
    });
}

bool Modals::eventFilter(QObject* watched, QEvent* event)
{
    // The response waits for the event loop to run again, as the dialog is only just showing. A
    // dialog destroyed before that takes its timer with it.
    auto* dialog = event->type() == QEvent::Show && !event->spontaneous() ? qobject_cast<QDialog*>(watched) : nullptr;
    if (auto* popUp = qobject_cast<CPopMessageBox*>(dialog))
        m_messages.append(popUp->text());
    else if (dialog && dialog->isModal())
        QTimer::singleShot(0, dialog, [this, dialog] { respondTo(dialog); });
    return false;
}

void Modals::respondTo(QDialog* dialog)
{
    if (auto* box = qobject_cast<QMessageBox*>(dialog))
        m_messages.append(box->text());
    if (m_handlers.empty())
        return dismiss(dialog);
    // The handler leaves the queue before it runs, so a dialog that it opens takes the next answer
    // and not this one again.
    const auto handler = std::move(m_handlers.front());
    m_handlers.pop_front();
    handler(dialog);
}
