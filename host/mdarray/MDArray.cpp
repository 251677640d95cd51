#include "MDArray.h"

#include "ArrayStore.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <optional>
#include <sstream>
#include <strings.h>

static_assert(offsetof(MDKeyDescriptor, mode) == 388);

namespace {

template <std::size_t size>
std::string fixedText(const char (&text)[size])
{
    return std::string(text, strnlen(text, size));
}

std::optional<std::vector<std::uint8_t>> fieldNumbers(const MDArray* array, const std::string& names)
{
    std::vector<std::uint8_t> numbers;
    std::istringstream list(names);
    for (std::string name; std::getline(list, name, ';');) {
        const MDRField* field = MDRFldByName(array, name.c_str());
        if (!field)
            return std::nullopt;
        numbers.push_back(field->number);
    }
    return numbers;
}

MDRData* draftLike(MDArray* array, const MDRData& record)
{
    MDRData* draft = array->newDraft();
    draft->cells = record.cells;
    draft->flags = record.flags;
    return draft;
}

MDRData* writeBack(MDRData* copy)
{
    MDArray* array = copy->owner;
    MDRData* original = copy->original;
    if (original) {
        for (int field = 0; field < array->type.fieldCount(); ++field) {
            const MDRData::Cell& cell = copy->cells[field];
            array->replaceCell(original, field, {cell.bytes(), cell.isNull, cell.isSet});
        }
        original->flags = copy->flags;
    }
    array->remove(copy);
    return original;
}

} // namespace

int MDACreate(MDArray** out, int /*options*/)
{
    *out = new MDArray;
    return MD_OK;
}

void MDADestroy(MDArray* array)
{
    delete array;
}

int MDACopy(MDArray* target, MDArray* source, int mode)
{
    if (!target || !source)
        return MD_NO_TABLE;
    MDArray copy;
    copy.type = source->type;
    for (const SearchKey& key : source->keys)
        copy.keys.emplace_back(key.fields(), key.mode());
    if (mode == CopyAll || mode == CopyAllForWrite) {
        for (const MDRData& record : source->stored)
            copy.store(draftLike(&copy, record));
    }
    target->takeOver(copy);
    return MD_OK;
}

int MDAClearRec(MDArray* array)
{
    if (!array)
        return MD_NO_TABLE;
    array->clearRecords();
    return MD_OK;
}

int MDAClearAll(MDArray* array)
{
    MDArray empty;
    return MDACopy(array, &empty, CopyStructure);
}

int MDAUnpackForWrite(MDArray* array)
{
    // Unpacking always gives a writable array here.
    return array ? MD_OK : MD_NO_TABLE;
}

int MDAFldAdd(MDArray* array, int count, const MDFieldDescriptor* fields)
{
    if (!array || array->type.fieldCount() + count > MDRType::maxFields)
        return MD_BAD_ARGUMENT;
    // All the new fields are checked before any is added, so that a refused call changes nothing.
    std::vector<std::string> names;
    names.reserve(std::max(count, 0));
    for (const MDFieldDescriptor* field = fields; field < fields + count; ++field) {
        std::string name = fixedText(field->name);
        const auto same = [&](const std::string& other) { return strcasecmp(other.c_str(), name.c_str()) == 0; };
        if (field->type == MDR_NONE || field->type > MDR_BYTES || MDRFldByName(&array->type, name.c_str()) ||
            std::any_of(names.begin(), names.end(), same))
            return MD_BAD_ARGUMENT;
        names.push_back(std::move(name));
    }
    std::vector<MDRField>& known = array->type.fields;
    for (int i = 0; i < count; ++i)
        known.push_back({std::move(names[i]), fields[i].type, static_cast<std::uint8_t>(known.size())});
    for (auto* records : {&array->stored, &array->drafts}) {
        for (MDRData& record : *records)
            record.cells.resize(array->type.fields.size());
    }
    return MD_OK;
}

int MDAFldCount(const MDArray* array)
{
    return array ? array->type.fieldCount() : 0;
}

const MDRField* MDRFldByName(const MDArray* array, const char* name)
{
    return array ? MDRFldByName(&array->type, name) : nullptr;
}

const MDRField* MDRFldByNum(const MDArray* array, int number)
{
    return array ? MDRFldByNum(&array->type, number) : nullptr;
}

int MDAKeyAdd(MDArray* array, int count, const MDKeyDescriptor* keys)
{
    if (!array)
        return MD_NO_TABLE;
    if (MDAKeyCount(array) + count > MDMaxKeys)
        return MD_BAD_ARGUMENT;
    // All the keys are checked before any is added, so that a refused call changes nothing.
    std::vector<std::vector<std::uint8_t>> fields;
    fields.reserve(std::max(count, 0));
    for (const MDKeyDescriptor* key = keys; key < keys + count; ++key) {
        auto numbers = fieldNumbers(array, fixedText(key->fields));
        // The packed form holds a mode as a count: an array with a negative one could not be unpacked.
        if (!numbers || key->mode < 0)
            return MD_BAD_ARGUMENT;
        fields.push_back(std::move(*numbers));
    }
    for (int i = 0; i < count; ++i)
        array->keys.emplace_back(std::move(fields[i]), keys[i].mode);
    return MD_OK;
}

int MDAKeyDel(MDArray* array, int key)
{
    if (key < 0 || key >= MDAKeyCount(array))
        return MD_BAD_ARGUMENT;
    array->keys.erase(array->keys.begin() + key);
    return MD_OK;
}

int MDAKeyCount(const MDArray* array)
{
    return array ? static_cast<int>(array->keys.size()) : 0;
}

int MDAKeyFldCount(const MDArray* array, int key)
{
    return key >= 0 && key < MDAKeyCount(array) ? static_cast<int>(array->keys[key].fields().size()) : 0;
}

int MDARecCount(const MDArray* array)
{
    return MDAKeyCount(array) ? static_cast<int>(array->stored.size()) : 0;
}

MDRData* MDARec(MDArray* array, int key, int position)
{
    const SearchKey* order = array ? array->sortedKey(key) : nullptr;
    return order ? order->at(position) : nullptr;
}

MDRData* MDARecSeekV(MDArray* array, int key, const MDRVar* values, int* position)
{
    if (position)
        *position = -1;
    const SearchKey* order = array ? array->sortedKey(key) : nullptr;
    if (!order)
        return nullptr;
    int count = MDAKeyFldCount(array, key);
    while (count > 1 && !values[count - 1].hasValue())
        --count;
    const int first = order->lowerBound(values, count);
    MDRData* record = order->at(first);
    if (record && position)
        *position = first;
    return record && order->compare(record, values, count) == 0 ? record : nullptr;
}

std::vector<MDRData*> MDARecRangeV(MDArray* array, int key, const MDRVar* values, int count)
{
    std::vector<MDRData*> records;
    const SearchKey* order = array ? array->sortedKey(key) : nullptr;
    if (!order || count > MDAKeyFldCount(array, key))
        return records;
    for (int i = order->lowerBound(values, count), end = order->upperBound(values, count); i < end; ++i)
        records.push_back(order->at(i));
    return records;
}

std::vector<MDRData*> MDARecPosted(MDArray* array)
{
    std::vector<MDRData*> records;
    if (array) {
        for (MDRData& record : array->stored)
            records.push_back(&record);
    }
    return records;
}

MDRData* MDARecNew(MDArray* array)
{
    return array ? array->newDraft() : nullptr;
}

MDRData* MDARecEdit(MDRData* record)
{
    if (!record || !record->serial)
        return record;
    MDRData* copy = draftLike(record->owner, *record);
    copy->original = record;
    copy->isCopy = true;
    return copy;
}

int MDARecPost(MDRData* record, MDRData** stored)
{
    if (!MDARecArr(record))
        record = nullptr;
    else if (record->isCopy)
        record = writeBack(record);
    else if (!record->serial)
        record->owner->store(record);
    if (stored)
        *stored = record;
    return record ? MD_OK : MD_BAD_ARGUMENT;
}

int MDARecDel(MDRData* record)
{
    if (!MDARecArr(record))
        return MD_BAD_ARGUMENT;
    record->owner->remove(record);
    return MD_OK;
}

MDArray* MDARecArr(const MDRData* record)
{
    return record ? record->owner : nullptr;
}

void MDLInit(MDList* list)
{
    list->records.clear();
}

void MDLAdd(MDList* list, MDRData* record)
{
    list->records.push_back(record);
}

void MDLRemove(MDList* list, const MDRData* record)
{
    auto& records = list->records;
    records.erase(std::remove(records.begin(), records.end(), record), records.end());
}

int MDLCount(const MDList* list)
{
    return static_cast<int>(list->records.size());
}
