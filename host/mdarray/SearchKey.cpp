#include "SearchKey.h"

#include "Cells.h"
#include "MDArray.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>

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

// The caseless order as bytes from 1 on: letters that differ only in case get one byte, and the bytes keep the order of
// the ranks, so that caseless copies of texts compare as plain bytes in the order that compareCaseless gives.
constexpr std::array<std::uint8_t, 256> caselessBytes()
{
    constexpr auto ranks = caselessRanks();
    std::array<bool, 512> used{};
    for (const std::uint16_t rank : ranks)
        used[rank] = true;
    std::array<std::uint8_t, 512> dense{};
    for (std::size_t rank = 0, count = 1; rank < used.size(); count += used[rank++])
        dense[rank] = static_cast<std::uint8_t>(count);
    std::array<std::uint8_t, 256> bytes{};
    for (std::size_t byte = 0; byte < bytes.size(); ++byte)
        bytes[byte] = dense[ranks[byte]];
    return bytes;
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

// Bytes below 2 are escaped in a sort copy. They are rare, so they are counted eight at a time.
std::size_t escapesIn(std::string_view text)
{
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7F, ones = 0x0101010101010101;
    std::size_t count = 0, i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        word &= ~ones; // a byte below 2 is now 0
        const std::uint64_t zeros = ~(((word & low7) + low7) | word | low7);
        count += (zeros >> 7) * ones >> 56;
    }
    for (; i < text.size(); ++i)
        count += std::uint8_t(text[i]) < 2;
    return count;
}

char* copyEscaped(std::string_view text, char* copy)
{
    for (const char byte : text) {
        if (std::uint8_t(byte) < 2)
            *copy++ = 1;
        *copy++ = std::uint8_t(byte) < 2 ? char(byte + 1) : byte;
    }
    return copy;
}

// A record's sort copy, with its first bytes as a number.
struct CopyEntry
{
    std::uint64_t head;
    std::string_view copy;
    MDRData* record;
};

// The first eight bytes as one number, zeros standing for the bytes that a shorter text lacks. Where two numbers differ
// they order the texts as their bytes do; where they are equal, the texts themselves decide.
std::uint64_t headOf(std::string_view text)
{
    if (text.size() >= 8 && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__) {
        std::uint64_t word;
        std::memcpy(&word, text.data(), 8);
        return __builtin_bswap64(word);
    }
    std::uint64_t head = 0;
    for (std::size_t i = 0; i < 8; ++i)
        head = head << 8 | (i < text.size() ? std::uint8_t(text[i]) : 0);
    return head;
}

// Sorts the entries, equal ones keeping the order of posting, and gives their records in that order.
template <class Entry, class Before>
std::vector<MDRData*> recordsInOrder(std::vector<Entry>& entries, Before isBefore)
{
    std::stable_sort(entries.begin(), entries.end(), isBefore);
    std::vector<MDRData*> sorted;
    sorted.reserve(entries.size());
    for (const Entry& entry : entries)
        sorted.push_back(entry.record);
    return sorted;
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
    const bool texts = isText(records);
    m_plainTexts = texts && !(m_mode & KeyIgnoreCase);
    m_order.assign(m_plainTexts && m_fields.size() == 1 ? sortedByCells(records)
                   : texts                              ? sortedByCopies(records)
                                                        : sortedByValues(records));
    m_sorted = true;
}

bool SearchKey::isText(const std::list<MDRData>& records) const
{
    if (m_fields.empty() || records.empty())
        return false;
    const MDRType& type = *records.front().type;
    return std::all_of(m_fields.begin(), m_fields.end(), [&](std::uint8_t field) {
        return type.fields[field].type >= MDR_TEXT && type.fields[field].type <= MDR_BYTES;
    });
}

// The leading value lies beside the pointer, which spares most comparisons a visit to the record.
std::vector<MDRData*> SearchKey::sortedByValues(std::list<MDRData>& records) const
{
    struct Entry
    {
        MDRVar value;
        MDRData* record;
    };
    std::vector<Entry> entries;
    entries.reserve(records.size());
    for (MDRData& record : records)
        entries.push_back({m_fields.empty() ? MDRVar() : keyValue(&record, 0), &record});
    return recordsInOrder(entries, [this](const Entry& left, const Entry& right) {
        const int order = compareValues(left.value, right.value, m_mode);
        return order ? order < 0 : isBefore(left.record, right.record, 1);
    });
}

// One text that orders as bytes needs no copy: its cell's bytes are compared, a null before any text, and the first
// eight bytes lie beside them as one number, so that most comparisons are one of numbers.
std::vector<MDRData*> SearchKey::sortedByCells(std::list<MDRData>& records) const
{
    struct Entry
    {
        std::uint64_t head;
        std::string_view text;
        bool present;
        MDRData* record;
    };
    const int field = m_fields.front();
    std::vector<Entry> entries;
    entries.reserve(records.size());
    for (MDRData& record : records) {
        const MDRData::Cell& cell = record.cells[field];
        const std::string_view text = cell.isNull ? std::string_view() : cell.bytes();
        entries.push_back({headOf(text), text, !cell.isNull, &record});
    }
    return recordsInOrder(entries, [](const Entry& left, const Entry& right) {
        if (left.present != right.present)
            return right.present;
        return left.head != right.head ? left.head < right.head : left.text < right.text;
    });
}

// Each record's key values become one copy whose bytes compare as the values do: a null is 0, a text is 1, its bytes
// coded so that none is 0, and 0. The sort then compares bytes and never visits a record; records come in the order of
// posting, which breaks the ties. A caseless key codes each letter by its caseless order, from 1 on. Otherwise bytes
// from 2 on stand as they are, and 0 and 1 become 1 1 and 1 2, which keeps their order. The first eight bytes of each
// copy lie beside it as one number, so that most comparisons are one of numbers.
std::vector<MDRData*> SearchKey::sortedByCopies(std::list<MDRData>& records) const
{
    static constexpr auto folded = caselessBytes();
    const bool caseless = m_mode & KeyIgnoreCase;
    std::size_t size = 0, escapes = 0;
    for (const MDRData& record : records) {
        for (std::size_t i = 0; i < m_fields.size(); ++i) {
            const std::string_view text = keyValue(&record, i).toBytes();
            size += text.size() + 2;
            if (!caseless)
                escapes += escapesIn(text);
        }
    }
    std::string copies(size + escapes, '\0');
    char* copy = copies.data();
    std::vector<CopyEntry> entries;
    entries.reserve(records.size());
    for (MDRData& record : records) {
        char* const start = copy;
        for (std::size_t i = 0; i < m_fields.size(); ++i) {
            const MDRVar value = keyValue(&record, i);
            if (!value.hasValue()) {
                *copy++ = 0;
                continue;
            }
            const std::string_view text = value.toBytes();
            *copy++ = 1;
            if (caseless)
                copy = std::transform(text.begin(), text.end(), copy,
                                      [](char byte) { return folded[std::uint8_t(byte)]; });
            else if (escapes == 0 || escapesIn(text) == 0)
                copy = std::copy(text.begin(), text.end(), copy);
            else
                copy = copyEscaped(text, copy);
            *copy++ = 0;
        }
        const std::string_view whole(start, copy - start);
        entries.push_back({headOf(whole), whole, &record});
    }
    return recordsInOrder(entries, [](const CopyEntry& left, const CopyEntry& right) {
        return left.head != right.head ? left.head < right.head : left.copy < right.copy;
    });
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
        if (const int order = compareField(record, i, values[i]))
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

// A key of texts that compare as bytes reads the cells themselves, in the order that compareValues gives.
int SearchKey::compareField(const MDRData* record, std::size_t keyField, const MDRVar& value) const
{
    if (!m_plainTexts)
        return compareValues(keyValue(record, keyField), value, m_mode);
    const MDRData::Cell& cell = record->cells[m_fields[keyField]];
    if (cell.isNull || !value.hasValue())
        return !cell.isNull - value.hasValue();
    if (!value.isBytes())
        return 1;
    const MDRVar::Bytes bytes = value.bytes;
    return cell.bytes().compare(bytes.data ? std::string_view(bytes.data, bytes.length) : std::string_view());
}

int SearchKey::compareFields(const MDRData* left, const MDRData* right, std::size_t keyField) const
{
    if (!m_plainTexts)
        return compareValues(keyValue(left, keyField), keyValue(right, keyField), m_mode);
    const MDRData::Cell& first = left->cells[m_fields[keyField]];
    const MDRData::Cell& second = right->cells[m_fields[keyField]];
    if (first.isNull || second.isNull)
        return !first.isNull - !second.isNull;
    return first.bytes().compare(second.bytes());
}

bool SearchKey::isBefore(const MDRData* left, const MDRData* right, std::size_t fromKeyField) const
{
    for (std::size_t i = fromKeyField; i < m_fields.size(); ++i) {
        if (const int order = compareFields(left, right, i))
            return order < 0;
    }
    return left->serial < right->serial;
}

int SearchKey::positionOf(const MDRData* record) const
{
    return m_order.partitionPoint([&](const MDRData* other) { return isBefore(other, record); });
}
