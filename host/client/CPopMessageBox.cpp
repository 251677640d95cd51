/*
 * Shows one message at a time and passes the clicked button to a slot of the parent. setMessage
 * refits the same widgets for each message, and offerButtons shows the buttons that buttonsOf
 * lists for its type. A click hides the box and emits answered, to which setMessage keeps at most
 * one slot connected.
 */
#include "CPopMessageBox.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {

using Buttons = QDialogButtonBox;

constexpr int iconSize = 32;
constexpr int textWidth = 360;

// The last one is the harmless answer.
QVector<Buttons::StandardButton> buttonsOf(TMessageBoxType type)
{
    switch (type) {
    case MessageClose: return {Buttons::Close};
    case MessageOkCancel: return {Buttons::Ok, Buttons::Cancel};
    case MessageYesNo: return {Buttons::Yes, Buttons::No};
    default: return {Buttons::Ok};
    }
}

QStyle::StandardPixmap pictureOf(TMessageBoxIcon icon, TMessageBoxType type)
{
    // An error keeps its own picture whatever the buttons; otherwise a real choice gets the
    // question mark: MessageYesNo offers two buttons, MessageClose one.
    if (icon == MessageIconError)
        return QStyle::SP_MessageBoxCritical;
    return buttonsOf(type).size() > 1 ? QStyle::SP_MessageBoxQuestion : QStyle::SP_MessageBoxInformation;
}

} // namespace

// All buttons live as long as the box, so the one handed to a slot stays valid if that slot sets a new message.
CPopMessageBox::CPopMessageBox(QWidget* parent)
    : QDialog(parent),
      m_icon(new QLabel),
      m_text(new QLabel),
      m_buttons(new Buttons(Buttons::Ok | Buttons::Cancel | Buttons::Yes | Buttons::No | Buttons::Close))
{
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_text->setMinimumWidth(textWidth);

    auto* layout = new QGridLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setSpacing(12);
    layout->addWidget(m_icon, 0, 0, Qt::AlignTop);
    layout->addWidget(m_text, 0, 1);
    layout->addWidget(m_buttons, 1, 0, 1, 2);

    connect(m_buttons, &Buttons::clicked, this, [this](QAbstractButton* button) {
        // Hidden first, because the slot may show the box again with a new message, which a later
        // hide would take away.
        hide();
        emit answered(button);
    });
}

void CPopMessageBox::setMessage(const QString& title, const QString& text, TMessageBoxIcon icon, TMessageBoxType type,
                                const char* slot)
{
    setWindowTitle(title);
    m_text->setText(text);
    m_icon->setPixmap(style()->standardIcon(pictureOf(icon, type)).pixmap(iconSize));
    offerButtons(type);
    // Drops the previous message's slot, or one click would answer both messages.
    disconnect(m_receiver);
    if (slot)
        m_receiver = connect(this, SIGNAL(answered(QAbstractButton*)), parent(), slot);
}

QString CPopMessageBox::text() const
{
    return m_text->text();
}

int CPopMessageBox::ButtonRole(QAbstractButton* button) const
{
    return m_buttons->buttonRole(button);
}

void CPopMessageBox::reject()
{
    // Goes through a click, so the slot hears of Escape as an ordinary answer: No for
    // MessageYesNo, Cancel for MessageOkCancel.
    if (m_escapeButton)
        m_escapeButton->click();
    else
        hide();
}

void CPopMessageBox::offerButtons(TMessageBoxType type)
{
    const auto offered = buttonsOf(type);
    for (QAbstractButton* button : m_buttons->buttons())
        button->setVisible(offered.contains(m_buttons->standardButton(button)));
    // The order in buttonsOf decides: its last entry gets the focus, Enter and Escape.
    QPushButton* harmless = m_buttons->button(offered.last());
    harmless->setDefault(true);
    harmless->setFocus();
    m_escapeButton = harmless;
}
