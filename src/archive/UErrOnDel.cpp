/*
 * Shows an error with a details pane that a toggle button folds and unfolds; SetInfo fills the
 * pane.
 */
#include "UErrOnDel.h"

ErrOnDel::ErrOnDel(QWidget* parent) : QDialog(parent)
{
    constexpr int pictureSize = 32;
    setupUi(this);
    labPic->setPixmap(QIcon(":/res/icons8-close-64.png").pixmap(pictureSize));
    HideExp(false);
    connect(pushDetail, &QPushButton::toggled, this, &ErrOnDel::HideExp);
    connect(pushClose, &QPushButton::clicked, this, &QDialog::accept);
}

void ErrOnDel::SetInfo(const QStringList& lines)
{
    textEdit->setPlainText(lines.join('\n'));
}

void ErrOnDel::done(int result)
{
    // Unchecking an open toggle runs HideExp through its signal, which folds the pane before
    // closing.
    pushDetail->setChecked(false);
    QDialog::done(result);
}

void ErrOnDel::HideExp(bool show)
{
    pushDetail->setIcon(QIcon(show ? ":res/icons8-sort-right-24up.png" : ":res/icons8-sort-right-24down.png"));
    frame->setVisible(show);
    // The layout must take in the pane's new visibility first, or minimumSizeHint could still give
    // the old height.
    layout()->activate();
    resize(width(), show ? maximumHeight() : minimumSizeHint().height());
}
