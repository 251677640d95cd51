#pragma once

#include "MDArray.h"

#pragma pack(push, 4)
/// Owns one record array and keeps the result of the last call made through it.
/// The host and the plug-in share this type, so its layout is fixed.
class CMDArray
{
public:
    CMDArray();
    ~CMDArray();
    CMDArray(const CMDArray&) = delete;
    CMDArray& operator=(const CMDArray&) = delete;

    int RecCount() const { return MDARecCount(arrayHandle); }
    int FldCount() const { return MDAFldCount(arrayHandle); }

    /// The stored record; null, with the result code untouched, for a record of another array.
    MDRData* RecPost(MDRData* record);
    void RecDel(MDRData* record);
    void ClearRec() { resultCode = MDAClearRec(arrayHandle); }
    /// A missing source leaves this array as it is, with MD_NO_TABLE.
    void CopyFrom(const CMDArray* source, int mode);
    /// Moves the other array here, with its records at their addresses, and leaves an empty one there.
    void TakeFrom(CMDArray& source);

    /// A missing field only sets the type of `out` to MDR_NONE. Numbers count modulo 256.
    void GetVal(const MDRData* record, const char* name, MDRVar& out) const;
    void GetVal(const MDRData* record, int number, MDRVar& out) const;
    /// Writes a field and marks it as set.
    void SetValF(MDRData* record, const char* name, const MDRVar& value);
    void SetValF(MDRData* record, int number, const MDRVar& value);
    /// Writes a field without the mark.
    void SetVal(MDRData* record, int number, const MDRVar& value);

    int KeyAdd(const char* fields, int mode);

    MDArray* arrayHandle = nullptr;
    std::int32_t resultCode = MD_OK;
};
#pragma pack(pop)

static_assert(sizeof(CMDArray) == sizeof(void*) + sizeof(std::int32_t));
