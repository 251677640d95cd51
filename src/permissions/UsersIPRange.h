#pragma once

#include "CPopTemplate.h"
#include "MDRecord.h"

#include <memory>

class Ui_UsersIPRange;

/// Edits a user's two lists of allowed addresses: for logging in, and for remote control.
/// It stores nothing: Ok reports each list as its entries joined with commas.
class UsersIPRange : public CPopTemplate
{
    Q_OBJECT

public:
    UsersIPRange(QWidget* parent, int popupId);
    ~UsersIPRange() override;

    void Init(const MDRData* userRec);

signals:
    void SignSetIP(const QString& addresses);
    void SignSetIP_TU(const QString& addresses);
    void signMessage(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Pane;

    void setUp(Pane& pane);
    void OnPBut_AddClicked(Pane& pane);
    void On_Accept();

    std::unique_ptr<Ui_UsersIPRange> ui;
    std::unique_ptr<Pane> m_LogIn;
    std::unique_ptr<Pane> m_RemoteControl;
};
