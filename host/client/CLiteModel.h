#pragma once

#include "CMDArray.h"

#include <memory>

/// A loaded server table.
struct CModelTable
{
    std::string name;
    CMDArray array;
};

/// The tables that one request loaded.
class CLiteModel
{
public:
    /// Null when the table was not loaded. Letter case is ignored.
    CModelTable* GetTableByName(const std::string& name) const;
    void Clear() { m_tables.clear(); }
    /// Replaces the tables with those of a reply; damaged data gives false and leaves none.
    bool LoadFromBuff(const char* data, int length);

private:
    std::vector<std::unique_ptr<CModelTable>> m_tables;
};
