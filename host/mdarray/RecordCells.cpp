/*
 * Manages the bytes behind a record's cells. Copying and assigning go through fill, which measures
 * the texts, builds a fresh block and swaps it in; set replaces one cell and gives a longer value
 * its own allocation. A cell is copied as plain bytes, pointer included, so whoever copies or
 * drops one must see that an owned text is freed exactly once.
 */
#include "MDRecord.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

CellValue valueOf(const CellValue& value)
{
    return value;
}

// Takes a reference because the view of a short text points into the cell itself.
CellValue valueOf(const RecordCells::Cell& cell)
{
    return {cell.bytes(), cell.isNull, cell.isSet};
}

} // namespace

RecordCells::RecordCells(const RecordCells& other)
{
    fill(other.begin(), other.size());
}

RecordCells::RecordCells(RecordCells&& other) noexcept
    : m_block(std::move(other.m_block)),
      m_former(std::move(other.m_former)),
      m_count(std::exchange(other.m_count, 0))
{}

RecordCells& RecordCells::operator=(RecordCells other) noexcept
{
    swap(other);
    return *this;
}

RecordCells::~RecordCells()
{
    for (std::size_t index = 0; index < m_count; ++index)
        releaseOwn(cells()[index]);
}

void RecordCells::resize(std::size_t count)
{
    if (count == m_count)
        return;
    for (std::size_t index = count; index < m_count; ++index)
        releaseOwn(cells()[index]);
    std::unique_ptr<char[]> grown = newBlock(count, 0);
    // Owned texts pass to the new cells with their pointers, so the old cells are dropped without
    // releasing them.
    Cell* const kept = std::copy_n(cells(), std::min<std::size_t>(count, m_count), cellsOf(grown));
    // The texts that the cells were filled with stay where they lie, in the former block.
    const bool sharesTexts =
        std::any_of(cellsOf(grown), kept, [](const Cell& cell) { return cell.m_place == Cell::Shared; });
    // Once m_former is set, it holds the shared texts and the current block only cells, so that
    // block can go.
    if (sharesTexts && !m_former)
        m_former = std::move(m_block);
    m_block = std::move(grown);
    m_count = static_cast<std::uint32_t>(count);
}

void RecordCells::set(std::size_t index, CellValue value)
{
    // The new bytes may be those of the cell itself, so they are copied before the old ones go.
    char* const outside = fitsInside(value.bytes.size()) ? nullptr : new char[value.bytes.size() + 1];
    const Cell fresh = made(value, outside, Cell::Own);
    releaseOwn(cells()[index]);
    cells()[index] = fresh;
}

void RecordCells::assign(const std::vector<CellValue>& values)
{
    fill(values.data(), values.size());
}

template <class Value>
void RecordCells::fill(const Value* values, std::size_t count)
{
    // Texts of 3, 7 and 12 bytes need 13 here: the first two fit inside with their zero byte.
    std::size_t textSize = 0;
    for (const Value* value = values; value != values + count; ++value)
        textSize += fitsInside(valueOf(*value).bytes.size()) ? 0 : valueOf(*value).bytes.size() + 1;
    // Built apart, since `values` may point into the present cells, which go only when `filled`
    // ends.
    RecordCells filled;
    filled.m_block = newBlock(count, textSize);
    filled.m_count = static_cast<std::uint32_t>(count);
    char* text = filled.m_block.get() + count * sizeof(Cell);
    for (std::size_t index = 0; index < count; ++index) {
        const CellValue value = valueOf(values[index]);
        filled.cells()[index] = made(value, text, Cell::Shared);
        text += fitsInside(value.bytes.size()) ? 0 : value.bytes.size() + 1;
    }
    swap(filled);
}

RecordCells::Cell RecordCells::made(CellValue value, char* outside, Cell::Place place)
{
    Cell cell;
    cell.isNull = value.isNull;
    cell.isSet = value.isSet;
    cell.m_size = static_cast<std::uint32_t>(value.bytes.size());
    char* to = cell.m_inside;
    if (!fitsInside(value.bytes.size())) {
        to = outside;
        cell.m_text = to;
        cell.m_place = place;
    }
    // An empty view may have a null pointer, which memcpy must not be given.
    if (!value.bytes.empty())
        std::memcpy(to, value.bytes.data(), value.bytes.size());
    to[value.bytes.size()] = '\0';
    return cell;
}

std::unique_ptr<char[]> RecordCells::newBlock(std::size_t count, std::size_t textSize)
{
    if (!count && !textSize)
        return nullptr;
    std::unique_ptr<char[]> block(new char[count * sizeof(Cell) + textSize]);
    std::uninitialized_default_construct_n(reinterpret_cast<Cell*>(block.get()), count);
    return block;
}

void RecordCells::releaseOwn(Cell& cell)
{
    if (cell.m_place == Cell::Own)
        delete[] cell.m_text;
    // Keeps a later pass from freeing the text again, as when resize fails to allocate and the
    // destructor follows.
    cell.m_place = Cell::Inside;
}

void RecordCells::swap(RecordCells& other) noexcept
{
    m_block.swap(other.m_block);
    m_former.swap(other.m_former);
    std::swap(m_count, other.m_count);
}
