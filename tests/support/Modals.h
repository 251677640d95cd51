#pragma once

#include <QMessageBox>

#include <deque>
#include <functional>
#include <memory>

/// Answers modal dialogs as they open, in the order in which the answers were given here, and notes what the user
/// was told. A dialog without a prepared answer is dismissed.
class Modals : public QObject
{
public:
    /// All living workstations share one, as they share the application.
    static std::shared_ptr<Modals> shared();

    /// For the next QMessageBox.
    void answer(QMessageBox::StandardButton button);
    /// For the next QInputDialog.
    void enter(const QString& text);
    /// For any dialog; the handler must close it.
    void handle(std::function<void(QDialog*)> handler) { m_handlers.push_back(std::move(handler)); }
    /// Drops the answers that no dialog came for.
    void forgetAnswers() { m_handlers.clear(); }

    /// The texts of the message boxes, modal or pop-up, shown since the last call.
    QStringList takeMessages() { return std::exchange(m_messages, {}); }

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void respondTo(QDialog* dialog);

    std::deque<std::function<void(QDialog*)>> m_handlers;
    QStringList m_messages;
};
