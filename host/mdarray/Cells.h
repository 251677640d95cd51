#pragma once

// Library-internal: how a value lies in a record. A number is kept as its bytes in the field's width.

#include "MDRecord.h"

#include <optional>

/// Bytes that a number of this type takes; 0 for the other types. Inline, since every cell read asks.
inline std::size_t numberWidth(MDRFldType type)
{
    constexpr std::size_t widths[] = {0, 1, 1, 1, 2, 4, 8, 4, 8};
    return type <= MDR_DOUBLE ? widths[type] : 0;
}

MDRVar cellValue(const MDRData::Cell& cell, MDRFldType type);

/// The bytes of a present value in a field of this type; nothing when a number meets a text or the other way round.
/// A text's are its own, a number's lie in `number`.
std::optional<std::string_view> encodeCell(const MDRVar& value, MDRFldType type, MDRVar& number);
