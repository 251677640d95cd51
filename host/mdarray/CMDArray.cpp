#include "CMDArray.h"

#include <cstring>

namespace {

void read(const MDRField* field, const MDRData* record, MDRVar& out)
{
    if (field)
        MDRGetVal(field, record, &out);
    else
        out.type = MDR_NONE;
}

void writeMarked(const MDRField* field, MDRData* record, const MDRVar& value)
{
    if (MDRSetVal(field, record, &value) == MD_OK)
        MDRSetUser(field, record, 1);
}

} // namespace

CMDArray::CMDArray()
{
    MDArray* array = nullptr;
    resultCode = MDACreate(&array, 0);
    arrayHandle = array;
}

CMDArray::~CMDArray()
{
    MDADestroy(arrayHandle);
}

MDRData* CMDArray::RecPost(MDRData* record)
{
    if (!record || MDARecArr(record) != arrayHandle)
        return nullptr;
    MDRData* stored = nullptr;
    resultCode = MDARecPost(record, &stored);
    return stored;
}

void CMDArray::RecDel(MDRData* record)
{
    resultCode = record && MDARecArr(record) == arrayHandle ? MDARecDel(record) : MD_FOREIGN_RECORD;
}

void CMDArray::CopyFrom(const CMDArray* source, int mode)
{
    resultCode = MDACopy(arrayHandle, source ? source->arrayHandle : nullptr, mode);
}

void CMDArray::TakeFrom(CMDArray& source)
{
    MDArray* emptied = arrayHandle;
    resultCode = MDAClearAll(emptied);
    arrayHandle = source.arrayHandle;
    source.arrayHandle = emptied;
}

void CMDArray::GetVal(const MDRData* record, const char* name, MDRVar& out) const
{
    read(MDRFldByName(arrayHandle, name), record, out);
}

void CMDArray::GetVal(const MDRData* record, int number, MDRVar& out) const
{
    read(MDRFldByNum(arrayHandle, number & 0xFF), record, out);
}

void CMDArray::SetValF(MDRData* record, const char* name, const MDRVar& value)
{
    writeMarked(MDRFldByName(arrayHandle, name), record, value);
}

void CMDArray::SetValF(MDRData* record, int number, const MDRVar& value)
{
    writeMarked(MDRFldByNum(arrayHandle, number & 0xFF), record, value);
}

void CMDArray::SetVal(MDRData* record, int number, const MDRVar& value)
{
    MDRSetVal(MDRFldByNum(arrayHandle, number & 0xFF), record, &value);
}

int CMDArray::KeyAdd(const char* fields, int mode)
{
    MDKeyDescriptor key{};
    std::memcpy(key.fields, fields, strnlen(fields, sizeof key.fields));
    key.mode = mode;
    return resultCode = MDAKeyAdd(arrayHandle, 1, &key);
}
