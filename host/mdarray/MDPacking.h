#pragma once

// The forms in which arrays and records travel. A packed text holds no zero byte and ends with a checksum.
// Unpacking checks every length and count, fails with MD_DAMAGED, and then leaves its target as it was.

#include "MDRecord.h"

#include <optional>

/// Fields, keys, and the records with their flags and marks.
std::string MDXArrayPack(const MDArray* array);
int MDXArrayUnPack(MDArray* out, const char* packed, int options);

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
