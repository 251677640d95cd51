#include "MDPacking.h"

#include "ArrayStore.h"
#include "Cells.h"
#include "MDArray.h"

#include <algorithm>
#include <cstring>

namespace {

// In a sealed text this byte announces an escaped 0 or 1, which follows raised by one.
constexpr char escape = 1;
constexpr unsigned nullBit = 1, setBit = 2, cellBits = 2;

bool needsEscape(char byte)
{
    return byte == 0 || byte == escape;
}

// Each step is a bijection of the sum, so a change within one word always shows. The text may come in pieces.
class Checksum
{
public:
    explicit Checksum(std::uint64_t length) : m_sum(length) {}

    void add(std::string_view bytes)
    {
        if (m_filled) {
            const std::size_t taken = std::min(sizeof m_word - m_filled, bytes.size());
            std::memcpy(m_word + m_filled, bytes.data(), taken);
            bytes.remove_prefix(taken);
            if ((m_filled += taken) < sizeof m_word)
                return;
            mix(m_word);
        }
        for (; bytes.size() >= sizeof m_word; bytes.remove_prefix(sizeof m_word))
            mix(bytes.data());
        std::memcpy(m_word, bytes.data(), m_filled = bytes.size());
    }

    std::uint64_t value()
    {
        if (m_filled) {
            std::memset(m_word + m_filled, 0, sizeof m_word - m_filled);
            mix(m_word);
        }
        return m_sum;
    }

private:
    void mix(const char* bytes)
    {
        std::uint64_t word;
        std::memcpy(&word, bytes, sizeof word);
        m_sum = (m_sum ^ word) * 0x9E3779B97F4A7C15;
        m_sum ^= m_sum >> 32;
        m_filled = 0;
    }

    std::uint64_t m_sum;
    char m_word[8];
    std::size_t m_filled = 0;
};

std::uint64_t checksum(std::string_view bytes)
{
    Checksum sum(bytes.size());
    sum.add(bytes);
    return sum.value();
}

// A high bit in each byte of the word that needs an escape, and in no other.
std::uint64_t escapedBytes(std::uint64_t word)
{
    constexpr std::uint64_t lowBits = 0x0101010101010101, highBits = 0x8080808080808080;
    const std::uint64_t zeroIfEscaped = word & ~lowBits;
    return ~(((zeroIfEscaped & ~highBits) + ~highBits) | zeroIfEscaped) & highBits;
}

// Eight bytes at a time.
std::size_t countEscapes(std::string_view bytes)
{
    std::size_t count = 0;
    for (; bytes.size() >= sizeof(std::uint64_t); bytes.remove_prefix(sizeof(std::uint64_t))) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data(), sizeof word);
        // One high bit a byte at most: a multiplication sums them in the top byte, with no call for a bit count.
        count += ((escapedBytes(word) >> 7) * 0x0101010101010101) >> 56;
    }
    return count + std::count_if(bytes.begin(), bytes.end(), needsEscape);
}

/// Writes the bytes escaped so that they end just before `end`, and gives where they begin. Going from the back,
/// this may escape the bytes where they lie, in a buffer that has room behind them.
char* escapeBackwards(std::string_view bytes, char* end)
{
    const char* const begin = bytes.data();
    for (const char* in = begin + bytes.size(); in != begin;) {
        std::uint64_t word;
        if (in - begin >= static_cast<std::ptrdiff_t>(sizeof word)) {
            std::memcpy(&word, in - sizeof word, sizeof word);
            if (!escapedBytes(word)) {
                in -= sizeof word;
                end -= sizeof word;
                std::memcpy(end, &word, sizeof word);
                continue;
            }
        }
        const char byte = *--in;
        *--end = static_cast<char>(byte + needsEscape(byte));
        if (needsEscape(byte))
            *--end = escape;
    }
    return end;
}

constexpr std::size_t maxNumberLength = 10;

/// Writes a number in seven-bit groups, the lowest first, and gives the count of its bytes.
std::size_t putNumber(char* at, std::uint64_t value)
{
    std::size_t length = 0;
    for (; value >= 0x80; value >>= 7)
        at[length++] = static_cast<char>(value | 0x80);
    at[length++] = static_cast<char>(value);
    return length;
}

class Writer
{
public:
    explicit Writer(std::string& out) : m_bytes(out) {}

    void number(std::uint64_t value)
    {
        char bytes[maxNumberLength];
        m_bytes.append(bytes, putNumber(bytes, value));
    }

    void structure(const MDRType& type)
    {
        number(type.fields.size());
        for (const MDRField& field : type.fields) {
            number(field.type);
            number(field.name.size());
            bytes(field.name);
        }
    }

    void key(const SearchKey& key)
    {
        number(static_cast<unsigned>(key.mode()));
        number(key.fields().size());
        for (int field : key.fields())
            number(field);
    }

    void record(const MDRData& record)
    {
        number(record.flags);
        for (const MDRData::Cell& cell : record.cells) {
            number(cell.bytes().size() << cellBits | (cell.isNull ? nullBit : 0) | (cell.isSet ? setBit : 0));
            bytes(cell.bytes());
        }
    }

    void bytes(std::string_view bytes) { m_bytes += bytes; }

private:
    std::string& m_bytes;
};

// After the first fault every read gives nothing, so callers check once, at the end.
class Reader
{
public:
    explicit Reader(std::string_view packed)
    {
        auto contents = MDXUnseal(packed);
        m_ok = contents.has_value();
        m_contents = std::move(contents).value_or(std::string());
        m_rest = m_contents;
    }

    bool ok() const { return m_ok; }
    bool finished() const { return m_ok && m_rest.empty(); }

    std::uint64_t number(std::uint64_t limit)
    {
        // Most numbers take one byte.
        if (!m_rest.empty() && static_cast<std::uint8_t>(m_rest.front()) < 0x80) {
            const std::uint64_t value = static_cast<std::uint8_t>(m_rest.front());
            m_rest.remove_prefix(1);
            return require(value <= limit) ? value : 0;
        }
        std::uint64_t value = 0;
        for (int shift = 0; require(shift < 56 && !m_rest.empty()); shift += 7) {
            const auto byte = static_cast<std::uint8_t>(bytes(1).front());
            value |= std::uint64_t(byte & 0x7F) << shift;
            if (byte < 0x80)
                return require(value <= limit) ? value : 0;
        }
        return 0;
    }

    /// Of things that take a byte at least.
    std::uint64_t count() { return number(m_rest.size()); }

    MDRType structure()
    {
        MDRType type;
        auto left = number(MDRType::maxFields);
        type.fields.reserve(left);
        for (; left > 0; --left) {
            const auto fieldType = static_cast<MDRFldType>(number(MDR_BYTES));
            require(fieldType != MDR_NONE);
            type.fields.push_back({std::string(bytes(count())), fieldType, std::uint8_t(type.fieldCount())});
        }
        return type;
    }

    SearchKey key(const MDRType& type)
    {
        const auto mode = static_cast<int>(number(INT32_MAX));
        std::vector<std::uint8_t> fields(number(MDRType::maxFields));
        for (std::uint8_t& field : fields) {
            field = static_cast<std::uint8_t>(number(UINT8_MAX));
            require(field < type.fieldCount());
        }
        return {std::move(fields), mode};
    }

    /// Gives `out` all its cells at once.
    void record(const MDRType& type, MDRData& out)
    {
        out.flags = static_cast<std::uint8_t>(number(UINT8_MAX));
        m_values.clear();
        for (const MDRField& field : type.fields) {
            const std::uint64_t header = number(UINT64_MAX);
            const CellValue& cell = m_values.emplace_back(
                CellValue{bytes(header >> cellBits), (header & nullBit) != 0, (header & setBit) != 0});
            const std::size_t width = numberWidth(field.type);
            require(cell.isNull ? cell.bytes.empty() : width == 0 || cell.bytes.size() == width);
        }
        out.cells.assign(m_values);
    }

private:
    bool require(bool condition) { return m_ok = m_ok && condition; }

    std::string_view bytes(std::uint64_t length)
    {
        const std::string_view taken = m_rest.substr(0, require(length <= m_rest.size()) ? length : 0);
        m_rest.remove_prefix(taken.size());
        return taken;
    }

    std::string m_contents;
    std::string_view m_rest;
    std::vector<CellValue> m_values; // of the record being read, kept for the next
    bool m_ok = false;
};

} // namespace

std::string MDXSeal(std::string contents)
{
    const std::uint64_t sum = checksum(contents);
    contents.append(reinterpret_cast<const char*>(&sum), sizeof sum);
    std::string packed(contents.size() + std::count_if(contents.begin(), contents.end(), needsEscape), escape);
    char* out = packed.data();
    for (char byte : contents) {
        out += needsEscape(byte);
        *out++ = static_cast<char>(byte + needsEscape(byte));
    }
    return packed;
}

std::optional<std::string> MDXUnseal(std::string_view packed)
{
    std::string contents(packed.size(), 0);
    char* out = contents.data();
    // Runs between escapes are copied whole.
    for (const char* in = packed.data(), *end = in + packed.size(); in != end;) {
        const auto* escaped = static_cast<const char*>(std::memchr(in, escape, end - in));
        out = std::copy(in, escaped ? escaped : end, out);
        if (!escaped)
            break;
        if (escaped + 1 == end)
            return std::nullopt;
        *out++ = static_cast<char>(escaped[1] - 1);
        in = escaped + 2;
    }
    std::uint64_t sum = 0;
    const std::size_t length = out - contents.data();
    if (length < sizeof sum)
        return std::nullopt;
    std::memcpy(&sum, out - sizeof sum, sizeof sum);
    contents.resize(length - sizeof sum);
    return sum == checksum(contents) ? std::optional(std::move(contents)) : std::nullopt;
}

namespace {

void writeStructureAndKeys(Writer& writer, const MDArray* array)
{
    writer.structure(array->type);
    writer.number(array->keys.size());
    for (const SearchKey& key : array->keys)
        writer.key(key);
}

} // namespace

std::string MDXArrayPack(const MDArray* array)
{
    std::string contents;
    Writer writer(contents);
    writeStructureAndKeys(writer, array);
    writer.number(array->stored.size());
    for (const MDRData& record : array->stored)
        writer.record(record);
    return MDXSeal(std::move(contents));
}

MDXArrayWriter::MDXArrayWriter(std::string& out, const MDArray* array)
    : m_out(out),
      m_start(out.size()),
      m_type(&array->type)
{
    Writer writer(m_out);
    writeStructureAndKeys(writer, array);
    m_recordsStart = m_used = m_out.size();
}

// The buffer grows by doubling and is cut to what was written at the end, so that a cell costs no resize.
char* MDXArrayWriter::room(std::size_t length)
{
    if (m_out.size() < m_used + length)
        m_out.resize(std::max(m_used + length, 2 * m_out.size()));
    return m_out.data() + m_used;
}

void MDXArrayWriter::appendNumber(std::uint64_t value)
{
    m_used += putNumber(room(maxNumberLength), value);
}

void MDXArrayWriter::beginRecord()
{
    *room(1) = '\0'; // no flags
    ++m_used;
    m_field = 0;
    ++m_records;
}

bool MDXArrayWriter::cell(const MDRVar& value)
{
    if (m_field >= m_type->fields.size())
        return false;
    MDRVar number;
    std::string_view bytes;
    if (!value.hasValue()) {
        appendNumber(nullBit);
    } else {
        const auto encoded = encodeCell(value, m_type->fields[m_field].type, number);
        if (!encoded)
            return false;
        bytes = *encoded;
    }
    if (value.hasValue()) {
        appendNumber(bytes.size() << cellBits);
        if (!bytes.empty())
            std::memcpy(room(bytes.size()), bytes.data(), bytes.size());
        m_used += bytes.size();
    }
    ++m_field;
    return true;
}

char* MDXArrayWriter::reserveBytes(std::size_t maxLength)
{
    char header[maxNumberLength];
    m_reservedHeader = putNumber(header, maxLength << cellBits);
    char* const at = room(m_reservedHeader + maxLength);
    std::memcpy(at, header, m_reservedHeader);
    return at + m_reservedHeader;
}

bool MDXArrayWriter::commitBytes(std::ptrdiff_t length)
{
    if (length < 0 || m_field >= m_type->fields.size() || numberWidth(m_type->fields[m_field].type))
        return false;
    char header[maxNumberLength];
    const std::size_t headerLength = putNumber(header, std::size_t(length) << cellBits);
    char* const text = m_out.data() + m_used;
    if (headerLength != m_reservedHeader)
        std::memmove(text + headerLength, text + m_reservedHeader, length);
    std::memcpy(text, header, headerLength);
    m_used += headerLength + length;
    ++m_field;
    return true;
}

void MDXArrayWriter::finish()
{
    m_out.resize(m_used);
    std::string count;
    Writer(count).number(m_records);
    const std::string_view head(m_out.data() + m_start, m_recordsStart - m_start);
    const std::string_view records(m_out.data() + m_recordsStart, m_out.size() - m_recordsStart);
    Checksum sum(head.size() + count.size() + records.size());
    for (std::string_view piece : {head, std::string_view(count), records})
        sum.add(piece);
    const std::uint64_t value = sum.value();
    const std::string_view seal(reinterpret_cast<const char*>(&value), sizeof value);

    std::size_t escapes = 0;
    for (std::string_view piece : {head, std::string_view(count), records, seal})
        escapes += countEscapes(piece);
    const std::size_t written = m_out.size();
    m_out.resize(written + count.size() + seal.size() + escapes);
    // The views may have moved with the buffer.
    char* const base = m_out.data();
    char* end = escapeBackwards(seal, base + m_out.size());
    end = escapeBackwards({base + m_recordsStart, written - m_recordsStart}, end);
    end = escapeBackwards(count, end);
    escapeBackwards({base + m_start, m_recordsStart - m_start}, end);
}

int MDXArrayUnPack(MDArray* out, const char* packed, int /*options*/)
{
    if (!out)
        return MD_NO_TABLE;
    Reader reader(packed ? packed : "");
    MDArray array;
    array.type = reader.structure();
    for (auto left = reader.number(MDMaxKeys); left > 0 && reader.ok(); --left)
        array.keys.push_back(reader.key(array.type));
    for (auto left = reader.count(); left > 0 && reader.ok(); --left) {
        MDRData* record = array.newBlankDraft();
        reader.record(array.type, *record);
        array.store(record);
    }
    if (!reader.finished())
        return MD_DAMAGED;
    out->takeOver(array);
    return MD_OK;
}

std::string MDXRecordPack(const MDRData* record)
{
    std::string contents;
    Writer writer(contents);
    writer.structure(*record->type);
    writer.record(*record);
    return MDXSeal(std::move(contents));
}

void MDRTypInit(MDRType* type)
{
    *type = {};
}

void MDRRecInit(MDRData* record)
{
    *record = {};
}

void MDRRecSet(MDRData* record, std::string_view block)
{
    record->packed = block;
}

int MDRTypGen(MDRType* type, const char* name, MDRData* record)
{
    Reader reader(record->packed);
    MDRType structure = reader.structure();
    MDRData values;
    reader.record(structure, values);
    if (!reader.finished())
        return MD_DAMAGED;
    *type = std::move(structure);
    type->name = name;
    *record = std::move(values);
    record->type = type;
    return MD_OK;
}

void MDRTypFree(MDRType* type)
{
    MDRTypInit(type);
}
