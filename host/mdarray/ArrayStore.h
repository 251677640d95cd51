#pragma once

#include "SearchKey.h"

/// Library-internal: what stands behind an array handle. The lists keep every record at one address for life.
struct MDArray
{
    MDRType type;
    std::vector<SearchKey> keys;
    std::list<MDRData> stored; // in the order of posting
    std::list<MDRData> drafts; // made or opened, and not posted yet
    std::uint64_t lastSerial = 0;

    MDRData* newDraft();
    /// A draft without cells, for a reader that fills them all at once.
    MDRData* newBlankDraft();
    void store(MDRData* draft);
    void remove(MDRData* record);
    void replaceCell(MDRData* record, int field, CellValue cell);
    void clearRecords();
    /// Takes everything over from `other`, which is left empty.
    void takeOver(MDArray& other);
    /// The key, ready to be read; null when there is no such key.
    const SearchKey* sortedKey(int number);
};
