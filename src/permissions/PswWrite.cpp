/*
 * Collects two entries and enables OK while both are filled. Any button leads to onExec, which
 * records the choice in m_Accepted and closes.
 */
#include "PswWrite.h"

#include <QPushButton>
#include <QScreen>

CPswWrite::CPswWrite()
{
    setupUi(this);
    buttonBox->button(QDialogButtonBox::Cancel)->setText(tr("Отмена"));
    // textEdited comes from typing alone, so the initial state of OK is set here.
    onTextEdited();
    connect(buttonBox, &QDialogButtonBox::clicked, this, &CPswWrite::onExec);
    connect(edPswNew, &QLineEdit::textEdited, this, &CPswWrite::onTextEdited);
    connect(edPswConfirm, &QLineEdit::textEdited, this, &CPswWrite::onTextEdited);
}

void CPswWrite::show()
{
    moveToCenter();
    QDialog::show();
}

void CPswWrite::closeEvent(QCloseEvent* event)
{
    // Skips QDialog's handler, which would call reject().
    QWidget::closeEvent(event);
}

void CPswWrite::onExec(QAbstractButton* button)
{
    m_Accepted = buttonBox->buttonRole(button) == QDialogButtonBox::AcceptRole;
    close();
}

void CPswWrite::onTextEdited()
{
    const bool filled = !edPswNew->text().isEmpty() && !edPswConfirm->text().isEmpty();
    buttonBox->button(QDialogButtonBox::Ok)->setEnabled(filled);
}

void CPswWrite::moveToCenter()
{
    constexpr int minTop = 30;
    const QSize room = QGuiApplication::screens().first()->size();
    // The top lies one dialog height above the centred place: on 1080 pixels a 200 high dialog
    // starts at 240, not 440.
    move(qMax(0, (room.width() - width()) / 2), qMax(minTop, (room.height() - 3 * height()) / 2));
}
