/*
 * A read-only line edit reports its button, Space and Return as signals that carry the cell it was
 * made for.
 */
#include "MyButtonEdit.h"

#include <QKeyEvent>
#include <QToolButton>

MyButtonEdit::MyButtonEdit(const QModelIndex& index, QWidget* parent)
    : QLineEdit(parent),
      m_button(new QToolButton(this)),
      m_index(index)
{
    setReadOnly(true);
    m_button->setText("...");
    m_button->setCursor(Qt::ArrowCursor);
    // Keeps the focus in the line edit when the button is clicked.
    m_button->setFocusPolicy(Qt::NoFocus);
    connect(m_button, &QToolButton::clicked, this, &MyButtonEdit::pressButton);
    connect(this, &QLineEdit::returnPressed, this, &MyButtonEdit::OnReturnPressed);
}

void MyButtonEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    // At 200 by 20 the button starts at x 179 and is 19 wide and 18 high; the text margin then
    // keeps long text from running under it.
    m_button->setGeometry(width() - height() - 1, 1, height() - 1, height() - 2);
    setTextMargins(0, 0, m_button->width(), 0);
}

void MyButtonEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space)
        pressButton();
    else
        QLineEdit::keyPressEvent(event);
}

void MyButtonEdit::OnReturnPressed()
{
    if (!text().isEmpty())
        emit signClearText(m_index);
}
