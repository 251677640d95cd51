#include "MDPacking.h"

#include "ArrayStore.h"
#include "Cells.h"
#include "MDArray.h"

#include <cstring>

namespace {

// In a sealed text this byte announces an escaped 0 or 1, which follows raised by one.
constexpr char escape = 1;
constexpr unsigned nullBit = 1, setBit = 2, cellBits = 2;

// Each step is a bijection of the sum, so a change within one word always shows.
std::uint64_t checksum(std::string_view bytes)
{
    std::uint64_t sum = bytes.size();
    for (std::size_t i = 0; i < bytes.size(); i += sizeof sum) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + i, std::min(sizeof word, bytes.size() - i));
        sum = (sum ^ word) * 0x9E3779B97F4A7C15;
        sum ^= sum >> 32;
    }
    return sum;
}

class Writer
{
public:
    void number(std::uint64_t value)
    {
        for (; value >= 0x80; value >>= 7)
            m_bytes += static_cast<char>(value | 0x80);
        m_bytes += static_cast<char>(value);
    }

    void structure(const MDRType& type)
    {
        number(type.fields.size());
        for (const MDRField& field : type.fields) {
            number(field.type);
            number(field.name.size());
            m_bytes += field.name;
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
            number(cell.bytes.size() << cellBits | (cell.isNull ? nullBit : 0) | (cell.isSet ? setBit : 0));
            m_bytes += cell.bytes;
        }
    }

    std::string sealed() { return MDXSeal(std::move(m_bytes)); }

private:
    std::string m_bytes;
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
        for (auto left = number(MDRType::maxFields); left > 0; --left) {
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

    void record(const MDRType& type, MDRData& out)
    {
        out.flags = static_cast<std::uint8_t>(number(UINT8_MAX));
        out.cells.resize(type.fields.size());
        for (const MDRField& field : type.fields) {
            const std::uint64_t header = number(UINT64_MAX);
            MDRData::Cell& cell = out.cells[field.number];
            cell = {std::string(bytes(header >> cellBits)), (header & nullBit) != 0, (header & setBit) != 0};
            const std::size_t width = numberWidth(field.type);
            require(cell.isNull ? cell.bytes.empty() : width == 0 || cell.bytes.size() == width);
        }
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
    bool m_ok = false;
};

} // namespace

std::string MDXSeal(std::string contents)
{
    const std::uint64_t sum = checksum(contents);
    contents.append(reinterpret_cast<const char*>(&sum), sizeof sum);
    const auto needsEscape = [](char byte) { return byte == 0 || byte == escape; };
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
    for (const char* in = packed.data(), *end = in + packed.size(); in != end; ++in) {
        const bool escaped = *in == escape;
        if (escaped && ++in == end)
            return std::nullopt;
        *out++ = static_cast<char>(*in - escaped);
    }
    std::uint64_t sum = 0;
    const std::size_t length = out - contents.data();
    if (length < sizeof sum)
        return std::nullopt;
    std::memcpy(&sum, out - sizeof sum, sizeof sum);
    contents.resize(length - sizeof sum);
    return sum == checksum(contents) ? std::optional(std::move(contents)) : std::nullopt;
}

std::string MDXArrayPack(const MDArray* array)
{
    Writer writer;
    writer.structure(array->type);
    writer.number(array->keys.size());
    for (const SearchKey& key : array->keys)
        writer.key(key);
    writer.number(array->stored.size());
    for (const MDRData& record : array->stored)
        writer.record(record);
    return writer.sealed();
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
        MDRData* record = array.newDraft();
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
    Writer writer;
    writer.structure(*record->type);
    writer.record(*record);
    return writer.sealed();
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
