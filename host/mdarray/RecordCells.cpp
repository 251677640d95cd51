#include "MDRecord.h"

#include <cstring>
#include <utility>

RecordCells::RecordCells(const RecordCells& other)
{
    std::vector<CellValue> values;
    values.reserve(other.size());
    for (const Cell& cell : other)
        values.push_back({cell.bytes(), cell.isNull, cell.isSet});
    assign(values);
}

RecordCells::RecordCells(RecordCells&& other) noexcept
    : m_cells(std::exchange(other.m_cells, {})),
      m_shared(std::move(other.m_shared))
{}

RecordCells& RecordCells::operator=(RecordCells other) noexcept
{
    swap(other);
    return *this;
}

RecordCells::~RecordCells()
{
    for (Cell& cell : m_cells)
        releaseOwn(cell);
}

void RecordCells::resize(std::size_t count)
{
    for (std::size_t index = count; index < m_cells.size(); ++index)
        releaseOwn(m_cells[index]);
    m_cells.resize(count);
}

void RecordCells::set(std::size_t index, CellValue value)
{
    // The new bytes may be those of the cell itself, so they are copied before the old ones go.
    char* const outside = fitsInside(value.bytes.size()) ? nullptr : new char[value.bytes.size() + 1];
    const Cell fresh = made(value, outside, Cell::Own);
    releaseOwn(m_cells[index]);
    m_cells[index] = fresh;
}

void RecordCells::assign(const std::vector<CellValue>& values)
{
    std::size_t sharedSize = 0;
    for (const CellValue& value : values)
        sharedSize += fitsInside(value.bytes.size()) ? 0 : value.bytes.size() + 1;
    RecordCells filled;
    filled.m_cells.reserve(values.size());
    if (sharedSize)
        filled.m_shared.reset(new char[sharedSize]);
    char* next = filled.m_shared.get();
    for (const CellValue& value : values) {
        filled.m_cells.push_back(made(value, next, Cell::Shared));
        next += fitsInside(value.bytes.size()) ? 0 : value.bytes.size() + 1;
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
    if (!value.bytes.empty())
        std::memcpy(to, value.bytes.data(), value.bytes.size());
    to[value.bytes.size()] = '\0';
    return cell;
}

void RecordCells::releaseOwn(Cell& cell)
{
    if (cell.m_place == Cell::Own)
        delete[] cell.m_text;
    cell.m_place = Cell::Inside;
}

void RecordCells::swap(RecordCells& other) noexcept
{
    m_cells.swap(other.m_cells);
    m_shared.swap(other.m_shared);
}
