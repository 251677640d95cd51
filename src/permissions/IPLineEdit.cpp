/*
 * Limits typing to four octets of 0 to 255 by a mask and a validator, and lets Left and Right jump
 * between them.
 */
#include "IPLineEdit.h"

#include <QKeyEvent>
#include <QRegExpValidator>

namespace {

constexpr int firstOctetEnd = 2;
constexpr int lastOctetStart = 12;

// A blank stands for a position of the mask that has not been typed.
QRegExp addressPattern()
{
    // Blank octets match too, so an unfinished address passes and has to be caught with
    // hasAllOctets().
    const QString octet =
        "(([ 0]+)|([ 0]*[0-9] *)|([0-9][0-9] )|([ 0][0-9][0-9])|(1[0-9][0-9])|([2][0-4][0-9])|(25[0-5]))";
    QRegExp pattern(QString(R"(^%1\.%1\.%1\.%1$)").arg(octet));
    pattern.setMinimal(true);
    return pattern;
}

} // namespace

IPLineEdit::IPLineEdit(QWidget* parent) : QLineEdit(parent)
{
    setInputMask("000.000.000.000");
    setValidator(new QRegExpValidator(addressPattern(), this));
    setCursorPosition(0);
}

void IPLineEdit::keyPressEvent(QKeyEvent* event)
{
    // Left does nothing at positions 0 to 2, nor Right from 12 on.
    if (event->key() == Qt::Key_Left) {
        if (cursorPosition() <= firstOctetEnd)
            return;
        cursorWordBackward(false);
    } else if (event->key() == Qt::Key_Right) {
        if (cursorPosition() >= lastOctetStart)
            return;
        cursorWordForward(false);
    }
    QLineEdit::keyPressEvent(event);
}
