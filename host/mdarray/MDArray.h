#pragma once

// Record arrays with search keys. Functions that return int give an MDResult, unless they count something.
// A stored record keeps its address from its first post to its deletion.

#include "MDRecord.h"

enum MDKeyMode : int { KeyExact = 0, KeyIgnoreCase = 8 };

enum MDCopyMode : int { CopyStructure = 0, CopyAll = 1, CopyStructureForChanges = 2, CopyAllForWrite = 3 };

struct MDKeyDescriptor
{
    char fields[384]; // names separated by ";"; an empty list gives the order of posting
    char terminator;
    std::int32_t mode;
};

struct MDFieldDescriptor
{
    char name[64];
    std::uint8_t size; // a hint only: texts are never cut
    MDRFldType type;
};

int MDACreate(MDArray** out, int options);
void MDADestroy(MDArray* array);
/// Replaces the fields and keys of `target`; the odd modes copy the records too.
int MDACopy(MDArray* target, MDArray* source, int mode);
int MDAClearRec(MDArray* array);
int MDAClearAll(MDArray* array);
int MDAUnpackForWrite(MDArray* array);

/// Field handles taken before this call must be taken again.
int MDAFldAdd(MDArray* array, int count, const MDFieldDescriptor* fields);
int MDAFldCount(const MDArray* array);
const MDRField* MDRFldByName(const MDArray* array, const char* name);
const MDRField* MDRFldByNum(const MDArray* array, int number);

/// Every post updates every key, so an array takes no more keys than a table can use; unpacking refuses more too.
constexpr int MDMaxKeys = 32;

int MDAKeyAdd(MDArray* array, int count, const MDKeyDescriptor* keys);
/// Later keys move down.
int MDAKeyDel(MDArray* array, int key);
int MDAKeyCount(const MDArray* array);
int MDAKeyFldCount(const MDArray* array, int key);

/// An array without keys counts as empty.
int MDARecCount(const MDArray* array);
MDRData* MDARec(MDArray* array, int key, int position);
/// Takes one value for each key field; nulls at the end, after the first value, are not compared.
/// `position` (optional) receives the place of the first record not below the values, or -1.
MDRData* MDARecSeekV(MDArray* array, int key, const MDRVar* values, int* position);
/// The records whose first `count` key fields equal the values, nulls included, in the key's order.
std::vector<MDRData*> MDARecRangeV(MDArray* array, int key, const MDRVar* values, int count);
/// All stored records in the order of posting, which needs no key and no sorting.
std::vector<MDRData*> MDARecPosted(MDArray* array);

MDRData* MDARecNew(MDArray* array);
/// An editable copy of a stored record. Posting writes it back and frees it: go on with the stored record.
MDRData* MDARecEdit(MDRData* record);
int MDARecPost(MDRData* record, MDRData** stored);
/// Frees a stored record, or drops one that was never posted.
int MDARecDel(MDRData* record);
MDArray* MDARecArr(const MDRData* record);

/// A selection of records that some array owns.
struct MDList
{
    std::vector<MDRData*> records;
};

void MDLInit(MDList* list);
void MDLAdd(MDList* list, MDRData* record);
void MDLRemove(MDList* list, const MDRData* record);
int MDLCount(const MDList* list);
