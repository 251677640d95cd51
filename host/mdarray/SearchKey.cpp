#include "SearchKey.h"

#include "Cells.h"
#include "MDArray.h"

#include <array>
#include <cmath>

namespace {

// The place of each Windows-1251 byte in the order that ignores letter case.
constexpr std::array<std::uint16_t, 256> caselessRanks()
{
    constexpr std::uint8_t otherPairs[][2] = {{0x80, 0x90}, {0x81, 0x83}, {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8D, 0x9D},
                                              {0x8E, 0x9E}, {0x8F, 0x9F}, {0xA1, 0xA2}, {0xA3, 0xBC}, {0xA5, 0xB4},
                                              {0xAA, 0xBA}, {0xAF, 0xBF}, {0xB2, 0xB3}, {0xBD, 0xBE}};
    constexpr int capitalYo = 0xA8, smallYo = 0xB8, smallYe = 0xE5;
    std::array<std::uint16_t, 256> ranks{};
    for (int byte = 0; byte < 256; ++byte) {
        const bool capital = (byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDF);
        ranks[byte] = static_cast<std::uint16_t>(2 * (capital ? byte + 0x20 : byte));
    }
    for (const auto& pair : otherPairs)
        ranks[pair[0]] = ranks[pair[1]];
    ranks[capitalYo] = ranks[smallYo] = ranks[smallYe] + 1;
    return ranks;
}

template <class T>
int threeWay(T left, T right)
{
    return (left > right) - (left < right);
}

int compareCaseless(std::string_view left, std::string_view right)
{
    static constexpr auto ranks = caselessRanks();
    if (left == right)
        return 0;
    for (std::size_t i = 0; i < left.size() && i < right.size(); ++i) {
        if (const int order = ranks[std::uint8_t(left[i])] - ranks[std::uint8_t(right[i])])
            return order;
    }
    return threeWay(left.size(), right.size());
}

int compareReals(double left, double right)
{
    // Not-a-number needs a fixed place, or the order would not be one.
    return std::isnan(left) || std::isnan(right) ? std::isnan(left) - std::isnan(right) : threeWay(left, right);
}

int compareValues(const MDRVar& left, const MDRVar& right, int mode)
{
    if (!left.hasValue() || !right.hasValue())
        return left.hasValue() - right.hasValue();
    if (left.isBytes() != right.isBytes())
        return left.isBytes() - right.isBytes();
    if (left.isBytes()) {
        return mode & KeyIgnoreCase ? compareCaseless(left.toBytes(), right.toBytes())
                                    : left.toBytes().compare(right.toBytes());
    }
    return left.isReal() || right.isReal() ? compareReals(left.toReal(), right.toReal())
                                           : threeWay(left.toInteger(), right.toInteger());
}

} // namespace

bool SearchKey::covers(int field) const
{
    return std::find(m_fields.begin(), m_fields.end(), field) != m_fields.end();
}

void SearchKey::sortIfNeeded(std::list<MDRData>& records)
{
    if (m_sorted)
        return;
    // The leading value lies beside the pointer, which spares most comparisons a visit to the record.
    std::vector<std::pair<MDRVar, MDRData*>> entries;
    entries.reserve(records.size());
    for (MDRData& record : records)
        entries.emplace_back(m_fields.empty() ? MDRVar() : keyValue(&record, 0), &record);
    std::stable_sort(entries.begin(), entries.end(), [this](const auto& left, const auto& right) {
        const int order = compareValues(left.first, right.first, m_mode);
        return order ? order < 0 : isBefore(left.second, right.second, 1);
    });
    for (const auto& entry : entries)
        m_order.insert(m_order.size(), entry.second);
    m_sorted = true;
}

void SearchKey::insert(MDRData* record)
{
    if (m_sorted)
        m_order.insert(positionOf(record), record);
}

void SearchKey::erase(const MDRData* record)
{
    if (m_sorted)
        m_order.erase(positionOf(record));
}

void SearchKey::clear()
{
    m_order.clear();
    m_sorted = false;
}

int SearchKey::compare(const MDRData* record, const MDRVar* values, int count) const
{
    for (int i = 0; i < count; ++i) {
        if (const int order = compareValues(keyValue(record, i), values[i], m_mode))
            return order;
    }
    return 0;
}

int SearchKey::lowerBound(const MDRVar* values, int count) const
{
    return m_order.partitionPoint([&](const MDRData* record) { return compare(record, values, count) < 0; });
}

int SearchKey::upperBound(const MDRVar* values, int count) const
{
    return m_order.partitionPoint([&](const MDRData* record) { return compare(record, values, count) <= 0; });
}

MDRVar SearchKey::keyValue(const MDRData* record, std::size_t keyField) const
{
    const int field = m_fields[keyField];
    return cellValue(record->cells[field], record->type->fields[field].type);
}

bool SearchKey::isBefore(const MDRData* left, const MDRData* right, std::size_t fromKeyField) const
{
    for (std::size_t i = fromKeyField; i < m_fields.size(); ++i) {
        if (const int order = compareValues(keyValue(left, i), keyValue(right, i), m_mode))
            return order < 0;
    }
    return left->serial < right->serial;
}

int SearchKey::positionOf(const MDRData* record) const
{
    return m_order.partitionPoint([&](const MDRData* other) { return isBefore(other, record); });
}
