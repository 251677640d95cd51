#pragma once

#include <QDialog>

class QAbstractButton;
class QDialogButtonBox;
class QLabel;

enum TMessageBoxIcon : int { MessageIconError = 1, MessageIconNotice = 4 };

enum TMessageBoxType : int { MessageOk = 0, MessageClose = 2, MessageOkCancel = 3, MessageYesNo = 5 };

/// A window's message box. It is not modal: the answer comes later, in a slot of the parent.
/// The box is already hidden by then, so the slot may use it for the next message.
class CPopMessageBox : public QDialog
{
    Q_OBJECT

public:
    explicit CPopMessageBox(QWidget* parent);

    /// `slot` is made by SLOT() and takes the clicked QAbstractButton*. An unanswered message is replaced.
    void setMessage(const QString& title, const QString& text, TMessageBoxIcon icon, TMessageBoxType type,
                    const char* slot);
    QString text() const;
    /// The button's QDialogButtonBox::ButtonRole.
    int ButtonRole(QAbstractButton* button) const;

    /// Escape and the frame's close button count as the most harmless answer.
    void reject() override;

signals:
    void answered(QAbstractButton* button);

private:
    void offerButtons(TMessageBoxType type);

    QLabel* m_icon;
    QLabel* m_text;
    QDialogButtonBox* m_buttons;
    QAbstractButton* m_escapeButton = nullptr;
    QMetaObject::Connection m_receiver;
};
