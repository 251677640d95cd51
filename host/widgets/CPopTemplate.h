#pragma once

#include <QWidget>

/// Base of the pop-up windows: not modal, and always above the window that opened them.
class CPopTemplate : public QWidget
{
    Q_OBJECT

public:
    CPopTemplate(QWidget* parent, int popupId);

    /// Centres the pop-up on its parent, as far as the screen allows.
    void moveToCenter();

    bool closeOnEscape = false;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
