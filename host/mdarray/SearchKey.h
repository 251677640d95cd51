#pragma once

#include "MDRecord.h"
#include "RankedList.h"

/// Library-internal: one order of an array's records. Equal values keep the order of posting.
/// The order is worked out when it is first read, so a key that nobody uses costs nothing.
class SearchKey
{
public:
    SearchKey(std::vector<std::uint8_t> fields, int mode) : m_fields(std::move(fields)), m_mode(mode) {}

    const std::vector<std::uint8_t>& fields() const { return m_fields; }
    int mode() const { return m_mode; }
    bool covers(int field) const;

    void sortIfNeeded(std::list<MDRData>& records);
    void insert(MDRData* record);
    void erase(const MDRData* record);
    void clear();

    MDRData* at(int position) const { return m_order.at(position); }
    /// Compares the record's first `count` key fields with the values: below, at or above zero.
    int compare(const MDRData* record, const MDRVar* values, int count) const;
    int lowerBound(const MDRVar* values, int count) const;
    int upperBound(const MDRVar* values, int count) const;

private:
    /// Whether the key holds texts only, which sort on one copy of their bytes.
    bool isText(const std::list<MDRData>& records) const;
    std::vector<MDRData*> sortedByValues(std::list<MDRData>& records) const;
    std::vector<MDRData*> sortedByCopies(std::list<MDRData>& records) const;
    std::vector<MDRData*> sortedByCells(std::list<MDRData>& records) const;
    MDRVar keyValue(const MDRData* record, std::size_t keyField) const;
    int compareField(const MDRData* record, std::size_t keyField, const MDRVar& value) const;
    int compareFields(const MDRData* left, const MDRData* right, std::size_t keyField) const;
    bool isBefore(const MDRData* left, const MDRData* right, std::size_t fromKeyField = 0) const;
    int positionOf(const MDRData* record) const;

    std::vector<std::uint8_t> m_fields;
    int m_mode;
    bool m_sorted = false;
    bool m_plainTexts = false; // texts only, compared as bytes
    RankedList m_order;
};
