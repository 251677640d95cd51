/*
 * Joins an editable list of named colours with a colour dialog. Choosing the row colourDialogRow
 * opens the dialog, and its result returns through SetExValue, the same way in which a colour is
 * set from outside. The text in the box, not the chosen row, is what enteredNumber reads.
 */
#include "ComboMixt.h"

#include "ColourTable.h"
#include "SheetDelegate.h"

#include <QAbstractItemView>
#include <QColorDialog>
#include <QComboBox>
#include <QHBoxLayout>

Ccombomixt::Ccombomixt(QWidget* parent) : QFrame(parent), comboBox(new QComboBox(this))
{
    comboBox->setObjectName("comboBox");
    comboBox->setEditable(true);
    comboBox->setMinimumWidth(50);
    comboBox->setMaxVisibleItems(m_RGBA.size());
    for (const NamedColour& colour : m_RGBA)
        comboBox->addItem(colourSwatch(colour.locInt, {16, 16}), colourText(colour.locInt, colour.nameRu));
    QAbstractItemView* list = comboBox->view();
    list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth()); // a cell is narrower than the names
    // Connected after the list is filled, because the first item added to an empty box becomes
    // current and would already call the slot.
    connect(comboBox, qOverload<int>(&QComboBox::currentIndexChanged), this, &Ccombomixt::onCurrentIndexChanged);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(comboBox);
    setFocusProxy(comboBox);
}

int Ccombomixt::SetExValue(int colour)
{
    const int row = FindByLocIntRGB(colour);
    // The row goes first: setting it replaces the edit text, which for a colour outside the table
    // (row -1) would stay empty.
    comboBox->setCurrentIndex(row);
    showEditText(comboBox, namedColourText(colour));
    return row;
}

std::optional<QString> Ccombomixt::enteredNumber() const
{
    const QString text = comboBox->currentText();
    return text == comboBox->itemText(colourDialogRow) ? std::nullopt : std::optional(colourNumberIn(text));
}

void Ccombomixt::onCurrentIndexChanged(int index)
{
    if (index == colourDialogRow)
        onButClicked();
}

// The dialog is this editor's child and runs no event loop of its own: if the cell goes away, so does the dialog.
void Ccombomixt::onButClicked()
{
    auto* dialog = new QColorDialog(Qt::blue, this);
    // Without this, each dialog opened would stay in memory as a hidden child until the editor
    // goes.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QColorDialog::colorSelected, this, [this](const QColor& colour) {
        SetExValue(colourInteger(colour.red(), colour.green(), colour.blue()));
        emit colourPicked();
    });
    dialog->open();
}
