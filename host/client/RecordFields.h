#pragma once

// Typed access to the fields of a record, and look-ups by key. Texts convert to and from Windows-1251.
// A null record and a missing field read as null.

#include "CMDArray.h"
#include "ServerText.h"

#include <QVariant>

#include <unordered_map>

/// Every server table has its key "KeyLink" as field 0, with search key 0 on it.
constexpr int KeyLinkField = 0;
constexpr int ByKeyLink = 0;

/// A field, by name or by number.
class FieldRef
{
public:
    FieldRef(const char* name) : m_name(name) {}
    FieldRef(const QByteArray& name) : m_name(name.constData()) {}
    FieldRef(int number) : m_number(number) {}

    const MDRField* in(const MDRData* record) const;

private:
    const char* m_name = nullptr;
    int m_number = -1;
};

MDRVar valueOf(const MDRData* record, FieldRef field);
bool isNull(const MDRData* record, FieldRef field);
bool isMarked(const MDRData* record, FieldRef field);
/// A null field gives a null text.
QString textOf(const MDRData* record, FieldRef field);
/// The text as it is stored, without conversion.
QByteArray bytesOf(const MDRData* record, FieldRef field);
int intOf(const MDRData* record, FieldRef field);
bool boolOf(const MDRData* record, FieldRef field);
/// A bool, int, qlonglong, double or QString; invalid for a null, which setField writes back as a null.
QVariant variantOf(const MDRData* record, FieldRef field);
QString keyOf(const MDRData* record);

/// Writes a field and marks it as set. An invalid QVariant clears it; a QByteArray is stored as it is.
/// False, with nothing written, for a missing field, a text that isServerText refuses, or a number that is none.
bool setField(MDRData* record, FieldRef field, const QVariant& value);
/// Writes a field and marks it as set; the value may come from any record.
bool setFieldValue(MDRData* record, FieldRef field, const MDRVar& value);

/// Appends a field to the array's structure.
bool addField(CMDArray& table, const QByteArray& name, MDRFldType type, int size = 0);

MDRData* findByKey(const CMDArray& table, const QString& key);

/// Finds records by the bytes of their "KeyLink", as findByKey would, through a hash built once: for joining many
/// records. Of equal keys the first posted is found. The table must not change while the index is in use.
class KeyLinkIndex
{
public:
    explicit KeyLinkIndex(const CMDArray& table);
    MDRData* find(std::string_view key) const;

private:
    std::unordered_map<std::string_view, MDRData*> m_records;
};
/// The records whose leading fields of a search key equal the values, in that key's order.
/// An invalid QVariant stands for null; no values give the whole table.
std::vector<MDRData*> recordsWith(const CMDArray& table, int key, const QVariantList& leading);
/// The first of them, or null.
MDRData* findRecord(const CMDArray& table, int key, const QVariantList& leading);
inline std::vector<MDRData*> allRecords(const CMDArray& table, int key)
{
    return recordsWith(table, key, {});
}
/// In the order of posting, which for a loaded table is the server's. Needs no sorting.
inline std::vector<MDRData*> allRecords(const CMDArray& table)
{
    return MDARecPosted(table.arrayHandle);
}
