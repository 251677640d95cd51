#include "ArrayStore.h"

#include <utility>

MDRData* MDArray::newDraft()
{
    MDRData* draft = newBlankDraft();
    draft->cells.resize(type.fields.size());
    return draft;
}

MDRData* MDArray::newBlankDraft()
{
    MDRData& draft = drafts.emplace_back();
    draft.type = &type;
    draft.owner = this;
    draft.place = std::prev(drafts.end());
    return &draft;
}

void MDArray::store(MDRData* draft)
{
    stored.splice(stored.end(), drafts, draft->place);
    draft->serial = ++lastSerial;
    for (SearchKey& key : keys)
        key.insert(draft);
}

void MDArray::remove(MDRData* record)
{
    if (!record->serial) {
        drafts.erase(record->place);
        return;
    }
    for (SearchKey& key : keys)
        key.erase(record);
    for (MDRData& draft : drafts) {
        if (draft.original == record)
            draft.original = nullptr;
    }
    stored.erase(record->place);
}

void MDArray::replaceCell(MDRData* record, int field, CellValue cell)
{
    const MDRData::Cell& old = record->cells[field];
    // An unchanged text keeps its address, since values read earlier point into it.
    if (old.isNull == cell.isNull && old.bytes() == cell.bytes) {
        record->cells.mark(field, cell.isSet);
        return;
    }
    for (SearchKey& key : keys) {
        if (key.covers(field))
            key.erase(record);
    }
    record->cells.set(field, cell);
    for (SearchKey& key : keys) {
        if (key.covers(field))
            key.insert(record);
    }
}

void MDArray::clearRecords()
{
    for (SearchKey& key : keys)
        key.clear();
    for (MDRData& draft : drafts)
        draft.original = nullptr;
    stored.clear();
}

void MDArray::takeOver(MDArray& other)
{
    *this = std::exchange(other, {});
    for (auto* records : {&stored, &drafts}) {
        for (MDRData& record : *records) {
            record.type = &type;
            record.owner = this;
        }
    }
}

const SearchKey* MDArray::sortedKey(int number)
{
    if (number < 0 || number >= static_cast<int>(keys.size()))
        return nullptr;
    keys[number].sortIfNeeded(stored);
    return &keys[number];
}
