#pragma once

// The two sheets beside the organisation tree. They know nothing of organisations or server tables.

#include <QValidator>
#include <QVariant>

#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

enum class PassportEditorKind : int { LineEdit = 0, CheckBox = 1, SpinBox = 3, Reference = 4 };

/// Makes a property sheet of a tree widget: categories, and under them named rows with a live editor each.
class MainPassport : public QObject
{
    Q_OBJECT

public:
    explicit MainPassport(QTreeWidget* tree);

    QTreeWidgetItem* addCategoryRow(const QString& name, const QString& caption);
    /// A read-only reference still offers its buttons, and a check box is never read-only.
    QTreeWidgetItem* addEditorRow(const QString& name, const QString& caption, PassportEditorKind kind,
                                  QTreeWidgetItem* parent, bool readOnly);
    /// Shows the value without reporting it as typed. A null reference reads "(нет)". False without such an editor.
    bool setRowValue(const QString& name, const QVariant& value);
    bool setRowValue(QTreeWidgetItem* row, const QVariant& value);
    /// Greys out the choice and clear buttons of a reference row.
    void disableButtons(QTreeWidgetItem* row);
    QTreeWidgetItem* findItemByName(const QString& name) const;
    /// Puts the focus into the row's editor, with its text selected.
    void showEditor(const QString& name);

    void clearPassport();
    void expandAllPassport();
    /// Clears the sheet and lets `fill` add the rows again. Whoever was typing goes on where they were.
    void refill(const std::function<void()>& fill);

signals:
    void editorTextChanged(QString editorName, QString text);
    void buttonedit_triggered(QString editorName);
    void buttonclear_triggered(QString editorName);

private:
    QWidget* createEditor(const QString& name, PassportEditorKind kind, bool readOnly);
    QWidget* createReference(const QString& name, bool readOnly);
    QWidget* editorOf(const QString& name) const;

    QTreeWidget* treeWidget;
};

enum PhoneKind : int { CityPhone = 1, MobilePhone = 2, InternalPhone = 3 };

/// Makes a list of phone numbers and e-mail addresses of a tree widget. Nothing reads its fields back.
class DataPassport : public QObject
{
    Q_OBJECT

public:
    explicit DataPassport(QTreeWidget* tree);

    // The first row of each sort brings its category; phones stand above addresses.
    QTreeWidgetItem* addPhoneRow(int kind, const QString& key, const QString& number);
    QTreeWidgetItem* addEmailRow(const QString& key, const QString& email);
    QTreeWidgetItem* findItemByKey(const QString& key) const;

    void clearPassport();
    void expandAllPassport();

private:
    QTreeWidgetItem* addCategoryPhonesRow();
    QTreeWidgetItem* addCategoryEmailsRow();
    void addPhonesHeader(QTreeWidgetItem* category);
    QWidget* createPhoneKinds(int kind) const;

    QTreeWidget* treeWidget;
};

/// A number is complete with ten digits, whatever stands between them.
class PhoneValidator : public QValidator
{
    Q_OBJECT

public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override;
};

/// Takes any text for an address.
class EmailValidator : public QValidator
{
    Q_OBJECT

public:
    using QValidator::QValidator;

    State validate(QString&, int&) const override { return Acceptable; }
};

/// Gives a tree or a list of the organisation window its larger letters.
void setOrgViewFont(QWidget* view);
