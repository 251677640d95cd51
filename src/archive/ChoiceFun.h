#pragma once

#include "ui_DChoiceFun.h"
#include "ui_DChoiceUnit.h"

#include <QFrame>

class QLineEdit;
class QToolButton;

/// Base of the dialogs that choose a property's value from a list, and write it into the property's cell.
class CellChoiceDialog : public QDialog
{
    Q_OBJECT

public:
    /// Writes nothing when no row is current, or when the sheet has meanwhile turned to another record.
    void accept() override;

protected:
    using QDialog::QDialog;

    /// Takes the widgets of the subclass's form into use.
    void adopt(QTreeWidget* tree, QDialogButtonBox* buttons);
    /// Empties the list for a choice on behalf of that cell.
    void ClearTree(const QModelIndex& cell);
    void addChoice(const QStringList& texts, const QString& value);

private:
    QTreeWidget* m_tree = nullptr;
    QPersistentModelIndex cellIndex;
};

/// Chooses a calculation, or none; the cell gets its key.
class CChoiceFun : public CellChoiceDialog, private Ui_DChoiceFun
{
    Q_OBJECT

public:
    explicit CChoiceFun(QWidget* parent);

    /// Lists the calculations with that "pnum", and starts on the one that the cell shows.
    void FilltreeWid(const QModelIndex& cell, int pnum);
};

/// Chooses a remote unit; the cell gets its name.
class CChoiceUnit : public CellChoiceDialog, private Ui_DChoiceUnit
{
    Q_OBJECT

public:
    explicit CChoiceUnit(QWidget* parent);

    void FilltreeWid(const QModelIndex& cell);
};

/// The editor of a property that refers to another object: its text, and a button that opens the choice dialog.
class LineEditWB : public QFrame
{
    Q_OBJECT

public:
    enum ChoiceMode : int { ChooseCalculation = 0, ChooseUnit = 1 };

    LineEditWB(QWidget* parent, const QModelIndex& cell, ChoiceMode mode, int pnum = 0);

    QLineEdit* const lineEdit;
    QToolButton* const toolButton;

private:
    void OpenExForm();
    void OpenFormFun();
    void OpenFormUnit();

    QPersistentModelIndex cellIndex;
    ChoiceMode choiceMode;
    int pnumFilter;
};
