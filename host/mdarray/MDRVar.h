#pragma once

#include <cstdint>
#include <string_view>

enum MDRFldType : std::uint8_t {
    MDR_NONE = 0,
    MDR_BOOL = 1,
    MDR_UINT8 = 2,
    MDR_INT8 = 3,
    MDR_INT16 = 4,
    MDR_INT32 = 5,
    MDR_INT64 = 6,
    MDR_FLOAT = 7,
    MDR_DOUBLE = 8,
    MDR_TEXT = 9,
    MDR_MEMO = 10,
    MDR_BYTES = 11,
};

#pragma pack(push, 1)
/// One field value on its way into or out of a record. It never owns the bytes of a text.
/// The layout is shared with the host and therefore fixed; read members by value, since they are unaligned.
struct MDRVar
{
    struct Bytes
    {
        std::uint32_t length;
        const char* data;
    };

    MDRFldType type = MDR_NONE;
    std::uint8_t isNull = 1;
    union {
        Bytes bytes = {0, nullptr};
        std::uint8_t u8;
        std::int8_t i8;
        std::int16_t i16;
        std::int32_t i32;
        std::int64_t i64;
        float f32;
        double f64;
    };

    static MDRVar ofInteger(std::int64_t number, MDRFldType type = MDR_INT32);
    static MDRVar ofReal(double number, MDRFldType type = MDR_DOUBLE);
    static MDRVar ofBytes(std::string_view text, MDRFldType type = MDR_TEXT);

    bool hasValue() const { return !isNull && type != MDR_NONE && type <= MDR_BYTES; }
    bool isReal() const { return type == MDR_FLOAT || type == MDR_DOUBLE; }
    bool isBytes() const { return type >= MDR_TEXT && type <= MDR_BYTES; }

    /// These give 0, or an empty view, for a null and for a value of the other family.
    std::int64_t toInteger() const;
    double toReal() const;
    std::string_view toBytes() const;
};
#pragma pack(pop)

static_assert(sizeof(MDRVar) == 6 + sizeof(void*));
