#pragma once

// What the two sheets show of a tree row, as plain values: the window compares them to see whether a sheet is stale.

#include "OrgTables.h"
#include "QrgPassports.h"

/// A row of a passport that shows a column of the item's tree row.
struct PassportField
{
    const char* name;
    QString caption;
    PassportEditorKind editor;
    int column;

    /// The parent and the user account are only shown: they can be neither chosen nor cleared.
    bool isFixedReference() const { return column == OrgColumn::ParentKey || column == OrgColumn::UserKey; }
};

/// Null when this kind of item has no such row.
const PassportField* findPassportField(OrgItemType kind, const QString& name);
/// The passport row that a new item opens with, and that a refused name sends the user back to.
QString nameFieldOf(OrgItemType kind);

/// What a reference row shows for a record that it finds: the record's name, or a word for one that has none.
QString referenceText(const QString& name);

/// The property sheet of one item. It reads the tree row, and so includes what is not saved yet.
class OrgPassport
{
public:
    /// Empty for a folder, a shift and no row at all.
    OrgPassport(const OrgTables& tables, OrgItemType kind, const TabRec& item);

    void showIn(MainPassport& sheet) const;
    bool operator==(const OrgPassport& other) const { return m_rows == other.m_rows; }

private:
    struct Row
    {
        QString name;
        QString caption;
        std::optional<PassportEditorKind> editor = {}; // none for a category
        bool readOnly = false;
        std::optional<QVariant> value = {}; // none for a reference to a record that is not there
        bool isFixedReference = false;

        bool operator==(const Row& other) const;
    };

    void addField(const OrgTables& tables, const PassportField& field, const QVariant& value);
    void addWorkersOfRole(const OrgTables& tables, const TabRec& role);
    void addRolesOfWorker(const OrgTables& tables, const TabRec& worker);

    std::vector<Row> m_rows;
};

/// The phone numbers and e-mail addresses of one item.
class OrgContacts
{
public:
    OrgContacts(const OrgTables& tables, const QString& rowKey);

    void showIn(DataPassport& sheet) const;
    bool operator==(const OrgContacts& other) const { return m_phones == other.m_phones && m_emails == other.m_emails; }

private:
    std::vector<std::tuple<int, QString, QString>> m_phones; // kind, key, number
    std::vector<std::pair<QString, QString>> m_emails;       // key, address
};
