#pragma once

// Records and their fields. Functions that return int give an MDResult.

#include "MDRVar.h"

#include <list>
#include <memory>
#include <new>
#include <string>
#include <vector>

struct MDArray;

enum MDResult : int {
    MD_OK = 0,
    MD_BAD_ARGUMENT = -2,
    MD_NO_TABLE = -3,
    MD_DAMAGED = -4,
    MD_FOREIGN_RECORD = -5,
    MD_NO_VALUE = -6,
};

/// What the server is to do with a record of a change array.
enum ChangeFlag : std::uint8_t { ChangeInsert = 1, ChangeUpdate = 2, ChangeDelete = 4 };

/// A field of a structure. It addresses by number, so it serves every record with the same fields.
struct MDRField
{
    std::string name;
    MDRFldType type = MDR_NONE;
    std::uint8_t number = 0;
};

/// The structure of a record: at most 255 fields.
struct MDRType
{
    static constexpr int maxFields = 255;

    int id = 0;
    std::string name;
    std::vector<MDRField> fields;

    int fieldCount() const { return static_cast<int>(fields.size()); }
};

/// A value on its way into a record's cells: its bytes, a number's in the field's width.
struct CellValue
{
    std::string_view bytes;
    bool isNull = true;
    bool isSet = false;
};

/// The values of one record. A text ends with a zero byte, and a value read earlier points into its cell, so setting
/// one value moves no other. A short value lies in its cell; the longer ones that a record is filled with at once
/// share one block with the cells, which spares an allocation for each; a value set later has a block of its own.
class RecordCells
{
public:
    class Cell
    {
    public:
        const char* data() const { return m_place == Inside ? m_inside : m_text; }
        std::string_view bytes() const { return {data(), m_size}; }

        bool isNull = true;
        bool isSet = false;

    private:
        friend class RecordCells;
        enum Place : std::uint8_t { Inside, Shared, Own };

        union {
            char m_inside[8] = {};
            const char* m_text;
        };
        std::uint32_t m_size = 0;
        Place m_place = Inside;
    };

    RecordCells() = default;
    RecordCells(const RecordCells& other);
    RecordCells(RecordCells&& other) noexcept;
    RecordCells& operator=(RecordCells other) noexcept;
    ~RecordCells();

    std::size_t size() const { return m_count; }
    /// New cells are null.
    void resize(std::size_t count);
    const Cell& operator[](std::size_t index) const { return cells()[index]; }
    const Cell* begin() const { return cells(); }
    const Cell* end() const { return cells() + m_count; }

    void set(std::size_t index, CellValue value);
    void mark(std::size_t index, bool isSet) { cells()[index].isSet = isSet; }
    /// Every value at once, as many as `values` holds.
    void assign(const std::vector<CellValue>& values);

private:
    static bool fitsInside(std::size_t size) { return size < sizeof Cell::m_inside; }
    /// A cell with the value, whose bytes go to `outside` when they do not fit inside it.
    static Cell made(CellValue value, char* outside, Cell::Place place);
    /// Room for null cells, followed by room for texts.
    static std::unique_ptr<char[]> newBlock(std::size_t count, std::size_t textSize);
    static Cell* cellsOf(const std::unique_ptr<char[]>& block)
    {
        return block ? std::launder(reinterpret_cast<Cell*>(block.get())) : nullptr;
    }
    Cell* cells() const { return cellsOf(m_block); }
    template <class Value>
    void fill(const Value* values, std::size_t count);
    void releaseOwn(Cell& cell);
    void swap(RecordCells& other) noexcept;

    std::unique_ptr<char[]> m_block;  // the cells, then the texts that they were filled with at once
    std::unique_ptr<char[]> m_former; // those texts, once the cells have moved to a block of another size
    std::uint32_t m_count = 0;
};

/// One record. Its members belong to the library: use the MDR functions.
struct MDRData
{
    using Cell = RecordCells::Cell;

    const MDRType* type = nullptr;
    RecordCells cells;
    std::uint8_t flags = 0;

    MDArray* owner = nullptr;
    std::list<MDRData>::iterator place;
    std::uint64_t serial = 0;    // rank in the order of posting; 0 until stored
    MDRData* original = nullptr; // the stored record that this one is an editable copy of
    bool isCopy = false;
    std::string_view packed; // given by MDRRecSet, read by MDRTypGen
};

/// A server reply or notification: one record that carries its own structure.
struct MDXCliParam
{
    MDXCliParam(int structureId, const std::vector<MDRFldType>& fieldTypes);
    MDXCliParam(const MDXCliParam&) = delete;
    MDXCliParam& operator=(const MDXCliParam&) = delete;

    MDRType type;
    MDRData record;
};

/// Null when there is no such field. Names ignore letter case.
const MDRField* MDRFldByName(const MDRType* type, const char* name);
const MDRField* MDRFldByNum(const MDRType* type, int number);

/// A text value points into the record and ends with a zero byte. A null keeps the field's type, with value 0.
int MDRGetVal(const MDRField* field, const MDRData* record, MDRVar* out);
/// Copies the value without marking the field. Numbers convert among themselves, and so do texts and bytes.
/// A stored record moves to its new place in the keys at once.
int MDRSetVal(const MDRField* field, MDRData* record, const MDRVar* value);

/// These fail with MD_NO_VALUE for a null.
int MDRGetAsInt32(const MDRField* field, const MDRData* record, int* out);
int MDRGetTextPtr(const MDRField* field, const MDRData* record, const char** out);
int MDRGetTextRef(const MDRField* field, const MDRData* record, int* length, const char** data);

int MDRIsNull(const MDRField* field, const MDRData* record, bool* out);

/// The "set" mark: only marked fields of a change record are written by the server.
int MDRSetUser(const MDRField* field, MDRData* record, int isSet);
int MDRIsUser(const MDRField* field, const MDRData* record, bool* out);

int MDRSetFlags(MDRData* record, int flags);
int MDRGetFlags(const MDRData* record);
