#pragma once

// The forms in which arrays and records travel. A packed text holds no zero byte and ends with a checksum.
// Unpacking checks every length and count, fails with MD_DAMAGED, and then leaves its target as it was.

#include "MDRecord.h"

#include <optional>

/// Fields, keys, and the records with their flags and marks.
std::string MDXArrayPack(const MDArray* array);
int MDXArrayUnPack(MDArray* out, const char* packed, int options);

/// Writes the packed form of an array with the fields and keys of `array` and records given one by one, as a
/// server does straight from its rows. The bytes are those that MDXArrayPack gives for the same unmarked records.
class MDXArrayWriter
{
public:
    /// Appends to `out`, which must not change otherwise until finish.
    MDXArrayWriter(std::string& out, const MDArray* array);

    void beginRecord();
    /// The next field's value: a null, a number of either kind for a number field, bytes for the others.
    /// False, with nothing written, when the value does not suit the field or the record has no more fields.
    bool cell(const MDRVar& value);
    /// The next field's text, made where it is to lie: room for at most `maxLength` bytes, then the number of bytes
    /// made, or a negative number to write nothing after all. Nothing else may be written in between.
    char* reserveBytes(std::size_t maxLength);
    bool commitBytes(std::ptrdiff_t length);
    /// Adds the count and the checksum, and escapes the whole where it lies.
    void finish();

private:
    char* room(std::size_t length);
    void appendNumber(std::uint64_t value);

    std::string& m_out;
    std::size_t m_start, m_recordsStart = 0;
    std::size_t m_used = 0; // the end of what is written; the buffer may reach beyond it
    const MDRType* m_type;
    std::size_t m_field = 0;
    std::uint64_t m_records = 0;
    std::size_t m_reservedHeader = 0;
};

/// One record with its structure.
std::string MDXRecordPack(const MDRData* record);

/// Reading a packed record: MDRRecSet names the block, MDRTypGen unpacks the structure and the values from it.
void MDRTypInit(MDRType* type);
void MDRRecInit(MDRData* record);
void MDRRecSet(MDRData* record, std::string_view block);
int MDRTypGen(MDRType* type, const char* name, MDRData* record);
void MDRTypFree(MDRType* type);

/// The envelope of every packed form.
std::string MDXSeal(std::string contents);
std::optional<std::string> MDXUnseal(std::string_view packed);
