#pragma once

#include "CPopTemplate.h"

class QPushButton;

/// Base of the pop-ups that offer a list to choose from, above the buttons "Применить" and "Отмена".
class CPopPicker : public CPopTemplate
{
    Q_OBJECT

protected:
    /// Takes `list` over.
    CPopPicker(QWidget* parent, int popupId, QWidget* list);

    /// Fills the list afresh, each time the pop-up opens.
    virtual void loadList() = 0;
    /// Reports the choice; the pop-up closes afterwards.
    virtual void applyChoice() = 0;

    void showEvent(QShowEvent* event) override;

    QPushButton* const m_ApplyButton;
    QPushButton* const m_CancelButton;
};
