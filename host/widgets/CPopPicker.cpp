/*
 * Lays out a pop-up as the derived class's list above two buttons, and drives one round of
 * choosing. Each opening resizes and centres it and calls loadList; the apply button runs
 * applyChoice and then closes, while the cancel button only closes.
 */
#include "CPopPicker.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QShowEvent>

namespace {

constexpr QSize openingSize(600, 400);

QLayout* buttonRow(QPushButton* apply, QPushButton* cancel)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    row->addStretch();
    row->addWidget(apply);
    row->addWidget(cancel);
    return row;
}

} // namespace

CPopPicker::CPopPicker(QWidget* parent, int popupId, QWidget* list)
    : CPopTemplate(parent, popupId),
      m_ApplyButton(new QPushButton(tr("Применить"))),
      m_CancelButton(new QPushButton(tr("Отмена")))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 4, 2, 4);
    layout->setSpacing(2);
    layout->addWidget(list);
    layout->addLayout(buttonRow(m_ApplyButton, m_CancelButton));

    m_ApplyButton->setObjectName("applyButton");
    m_CancelButton->setObjectName("cancelButton");
    connect(m_CancelButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_ApplyButton, &QPushButton::clicked, this, [this] {
        // The choice is reported before closing, so applyChoice can still read the list as the
        // user left it.
        applyChoice();
        close();
    });
}

void CPopPicker::showEvent(QShowEvent* event)
{
    // The window system shows the pop-up again after a switch of desktops, which must leave the choice alone.
    if (!event->spontaneous()) {
        // moveToCenter works from the frame's size, so the resize has to come first.
        resize(openingSize);
        moveToCenter();
        loadList();
    }
    CPopTemplate::showEvent(event);
}
