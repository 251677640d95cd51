#pragma once

#include <QFrame>

#include <optional>

class QComboBox;

/// The editor of a colour cell: the named colours, and a last entry that opens the colour dialog.
class Ccombomixt : public QFrame
{
    Q_OBJECT

public:
    explicit Ccombomixt(QWidget* parent);

    /// Shows a colour; returns its row in the colour table, or -1.
    int SetExValue(int colour);
    /// The colour integer that the text stands for, unchecked; nothing while the dialog's entry is chosen.
    std::optional<QString> enteredNumber() const;

    QComboBox* const comboBox;

signals:
    /// The colour dialog was confirmed, and the editor shows its colour.
    void colourPicked();

private:
    void onCurrentIndexChanged(int index);
    void onButClicked();
};
