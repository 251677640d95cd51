#include "Workload.h"

namespace {

/// A statement that inserts `count` rows into `target`, a table with or without a column list.
/// The expressions in `values` may use the row's number, i, which counts from 0.
[[maybe_unused]] QString rows(const QString& target, int count, const QString& values)
{
    return QString("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < %1) ").arg(count) +
           "INSERT INTO " + target + " SELECT " + values + " FROM n;\n";
}

// Keys are as long and as scattered as real ones, since that decides what sorting and comparing them costs.
// `kind` is a letter that tells the tables apart.
constexpr qint64 keyFactor = 2654435761, keyModulus = 4294967296;

/// The SQL for the key of the record whose number the expression gives.
[[maybe_unused]] QString keySql(char kind, const QString& number = "i")
{
    return "printf('%08X" + QString(24, kind) + "', (" + number +
           QString(") * %1 % %2)").arg(keyFactor).arg(keyModulus);
}

[[maybe_unused]] QString key(char kind, int number)
{
    return QString::asprintf("%08llX", number * keyFactor % keyModulus) + QString(24, kind);
}

} // namespace

const std::vector<Workload>& workloads()
{
    static const std::vector<Workload> all{};
    return all;
}
