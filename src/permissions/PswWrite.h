#pragma once

#include "ui_PswWrite.h"

/// Asks for a password or a PIN code twice. It only checks that both fields are filled.
class CPswWrite : public QDialog, public Ui_CPswWrite
{
    Q_OBJECT

public:
    CPswWrite();

    /// This, and not the result of exec(), says whether the entry is to be used.
    bool m_Accepted = false;

public slots:
    /// Shows the dialog in the upper middle of the first screen.
    void show();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void onExec(QAbstractButton* button);
    void onTextEdited();
    void moveToCenter();
};
