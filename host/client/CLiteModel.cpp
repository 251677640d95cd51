/*
 * Unpacks a server reply into named tables and finds them by name; each load frees the previous
 * tables, so pointers from GetTableByName do not survive it.
 */
#include "CLiteModel.h"

#include "MDPacking.h"
#include "Protocol.h"

CModelTable* CLiteModel::GetTableByName(const std::string& name) const
{
    for (const auto& table : m_tables) {
        if (qstricmp(table->name.c_str(), name.c_str()) == 0)
            return table.get();
    }
    return nullptr;
}

bool CLiteModel::LoadFromBuff(const char* data, int length)
{
    Clear();
    const auto tables = viewTables(QByteArray::fromRawData(data, length));
    if (!tables)
        return false;
    for (const PackedTableView& packed : *tables) {
        auto& table = m_tables.emplace_back(std::make_unique<CModelTable>());
        table->name = packed.name;
        // Tables unpacked before the damaged one go too, so a caller never finds part of a reply.
        if (MDXArrayUnPack(table->array.arrayHandle, packed.array.data(), 1) != MD_OK) {
            Clear();
            return false;
        }
    }
    return true;
}
