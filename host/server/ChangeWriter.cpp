/*
 * Applies packed change arrays to the database tables and collects a notification for each row
 * written or deleted. applyChanges unpacks one array at a time and hands its records to a
 * TableWriter, which checks the key and picks insert, update or delete by the record's flags.
 * Inserts and updates first build a copy in the table's own structure, which feeds both the SQL
 * and the notification. The writers append to one shared list, and a refusal leaves as a
 * ServerError through the surrounding transaction.
 */
#include "ChangeWriter.h"

#include "MDPacking.h"
#include "RecordFields.h"
#include "TableReader.h"

namespace {

/// Whether a field keeps the value as it was sent: a record converts a number to the field's type, cutting it if
/// need be, and a text's bytes are taken as they come. A number that is none is refused too, as SQLite would store
/// a NaN as a null.
bool keepsAsSent(const MDRVar& sent, const MDRVar& kept)
{
    if (!sent.hasValue())
        return true;
    if (kept.isBytes())
        return isWholeServerText(kept.toBytes());
    // A 2.5 that an integer field cut to 2 compares as 2.0 against 2.5 and is refused. Infinities
    // are refused along with NaN.
    if (sent.isReal())
        return qIsFinite(sent.toReal()) && kept.toReal() == sent.toReal();
    return kept.toInteger() == sent.toInteger();
}

/// The change records of one table.
class TableWriter
{
public:
    TableWriter(Database& database, const QByteArray& tableName, QVector<Notification>& notifications)
        : m_database(database),
          m_table(database.table(tableName)),
          m_notifications(notifications)
    {
        readStructure(m_table, m_structure);
    }

    void apply(const MDRData* change)
    {
        const QString key = keyOf(change);
        // KeyLink, found by name, must also be the field numbered KeyLinkField, because
        // writtenFields skips and reads the key by that number.
        if (key.isEmpty() || !isServerText(key) || FieldRef("KeyLink").in(change) != FieldRef(KeyLinkField).in(change))
            refuse(ReplyBadArguments, QObject::tr("у записи нет ключа"));
        switch (MDRGetFlags(change)) {
        case ChangeInsert: return insert(key, writtenFields(change));
        case ChangeUpdate: return update(key, writtenFields(change));
        case ChangeDelete: return remove(key);
        default: refuse(ReplyBadArguments, QObject::tr("неизвестный вид изменения"));
        }
    }

private:
    [[noreturn]] void refuse(ReplyCode code, const QString& reason) const
    {
        throw ServerError(code, QObject::tr("Таблица %1: %2").arg(QString(m_table.name), reason));
    }

    // The change in the table's own structure, which is both what is stored and what is notified.
    MDRData* writtenFields(const MDRData* change)
    {
        MDRData* written = MDARecNew(m_structure.arrayHandle);
        for (const MDRField& field : change->type->fields) {
            if (field.number == KeyLinkField || !isMarked(change, field.number))
                continue;
            const Column& column = m_table.column(field.name.c_str());
            // column() returns a reference into m_table.columns, so the distance from the first
            // element is the column's index. It serves as the field number in m_structure,
            // whatever place the field has in the sent record.
            const int number = static_cast<int>(&column - m_table.columns.data());
            const MDRVar sent = valueOf(change, field.number);
            if (!setFieldValue(written, number, sent))
                refuse(ReplyBadArguments, QObject::tr("неверный тип поля %1").arg(QString(column.name)));
            // The value is read back from the new record, so the comparison sees what the
            // conversion made of it.
            if (!keepsAsSent(sent, valueOf(written, number)))
                refuse(ReplyBadArguments,
                       QObject::tr("поле %1 не может хранить это значение").arg(QString(column.name)));
        }
        m_structure.SetVal(written, KeyLinkField, valueOf(change, KeyLinkField));
        return written;
    }

    std::pair<QStringList, QVariantList> markedColumns(const MDRData* record) const
    {
        QStringList names;
        QVariantList values;
        // Names and values are appended in step, because the SQL binds its question marks by
        // position.
        for (int i = 0; i < m_table.columns.size(); ++i) {
            if (isMarked(record, i)) {
                names.append(m_table.columns[i].sql);
                values.append(variantOf(record, i));
            }
        }
        return {names, values};
    }

    void insert(const QString& key, MDRData* record)
    {
        setField(record, KeyLinkField, key);
        const auto [names, values] = markedColumns(record);
        // A duplicate key changes no row instead of failing in SQLite, so the refusal below can
        // name the key. Three names give VALUES (?,?,?).
        const QString sql = QString("INSERT INTO %1 (%2) VALUES (?%3) ON CONFLICT (KeyLink) DO NOTHING")
                                .arg(m_table.sql(), names.join(','), QString(",?").repeated(names.size() - 1));
        if (m_database.run(sql, values).numRowsAffected() == 0)
            refuse(ReplyBadArguments, QObject::tr("запись %1 уже существует").arg(key));
        notify(EventInserted, key, record);
    }

    void update(const QString& key, MDRData* record)
    {
        auto [names, values] = markedColumns(record);
        // With no marked column the statement still needs an assignment; this one changes nothing
        // but still matches the row, so a missing key is noticed. Two names give "a" = ?,"b" = ?.
        const QString assignments = names.isEmpty() ? "KeyLink = KeyLink" : names.join(" = ?,") + " = ?";
        const QString sql = QString("UPDATE %1 SET %2 WHERE KeyLink = ?").arg(m_table.sql(), assignments);
        // The key goes last, for the question mark in WHERE.
        if (m_database.run(sql, values << key).numRowsAffected() == 0)
            refuse(ReplyNotFound, QObject::tr("запись %1 не найдена").arg(key));
        notify(EventUpdated, key, record);
    }

    void remove(const QString& key)
    {
        if (m_table.name == "MeasurementArchGroup") {
            // Dependent rows go first, each with its own notification ahead of the group's.
            for (const char* dependent : {"ArchiveGroupFlags", "ArchiveGroupValues"})
                TableWriter(m_database, dependent, m_notifications).removeOfGroup(key);
        }
        // Deleting an absent key is no error and notifies nobody.
        if (m_database.run("DELETE FROM " + m_table.sql() + " WHERE KeyLink = ?", {key}).numRowsAffected() > 0)
            notify(EventDeleted, key, nullptr);
    }

    void removeOfGroup(const QString& groupKey)
    {
        // The keys are gathered before any deletion, so that no row is removed from the table
        // while the query still reads it.
        QStringList keys;
        QSqlQuery& rows =
            m_database.run("SELECT KeyLink FROM " + m_table.sql() + " WHERE MeasurementArchGroupKey = ?", {groupKey});
        while (rows.next())
            keys.append(rows.value(0).toString());
        // next() also returns false on an error, which would otherwise pass for the end of the
        // rows and leave some undeleted.
        checkFinished(rows);
        for (const QString& key : keys)
            remove(key);
    }

    void notify(EventCode code, const QString& key, const MDRData* record)
    {
        m_notifications.append({code, toServerText(key), "Tbl=" + m_table.name + ",Key=" + toServerText(key),
                                record ? QByteArray::fromStdString(MDXRecordPack(record)) : QByteArray()});
    }

    Database& m_database;
    const Table& m_table;
    QVector<Notification>& m_notifications;
    CMDArray m_structure;
};

} // namespace

QVector<Notification> applyChanges(Database& database, const QVector<PackedTable>& changes)
{
    // The list is returned only once inTransaction has finished; an exception discards it.
    QVector<Notification> notifications;
    database.inTransaction([&] {
        for (const PackedTable& packed : changes) {
            CMDArray records;
            if (MDXArrayUnPack(records.arrayHandle, packed.array, 1) != MD_OK)
                throw ServerError(ReplyDamaged, QObject::tr("Изменения повреждены при передаче"));
            TableWriter writer(database, packed.name, notifications);
            for (const MDRData* change : allRecords(records))
                writer.apply(change);
        }
    });
    return notifications;
}
