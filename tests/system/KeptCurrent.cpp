/*
 * Mixes random changes from another session with a window's own actions, and catches updates that
 * send back a superseded value. Run collects every value it has seen in m_history through
 * remember, and its request hook passes each SqlUpdate to checkSent before the server gets it. The
 * functions that return a Draw build steps, which act on a Run and return a text of what they did,
 * or an empty one if nothing was done. Local actions call run.meanwhile just before they save or
 * delete, so that foreign changes are still queued at that moment.
 */
#include "KeptCurrent.h"

#include "CPopMessageBox.h"
#include "ChangeSets.h"
#include "MDPacking.h"
#include "RecordFields.h"

#include <QAction>
#include <QMimeData>
#include <QPushButton>

QHash<QString, QVariantMap> Run::remember(const QString& table)
{
    QHash<QString, QVariantMap> rows;
    for (const QVariantMap& row : server.records("SELECT * FROM " + table)) {
        const QString key = row.value("keylink").toString();
        rows.insert(key, row);
        // The table name is lowered here and in checkFields, so that the spelling in a packet need
        // not match that in the window's list.
        for (auto value = row.begin(); value != row.end(); ++value)
            m_history.insert({table.toLower(), key, value.key(), textOf(value.value())});
    }
    return rows;
}

// Each marked field of an update against the database just before it.
void Run::checkSent(const QByteArray& data)
{
    for (const PackedTable& table : unpackTables(data).value_or(QVector<PackedTable>())) {
        CMDArray records;
        if (MDXArrayUnPack(records.arrayHandle, table.array.constData(), 1) != MD_OK)
            continue;
        // Read afresh for each table, because the foreign changes may have come after the last
        // step was remembered.
        const QHash<QString, QVariantMap> held = remember(table.name);
        for (const MDRData* record : allRecords(records)) {
            // Insertions have no earlier value to compare with, and a record deleted elsewhere is
            // no longer held; both are passed over.
            if (MDRGetFlags(record) == ChangeUpdate && held.contains(keyOf(record)))
                checkFields(table.name, record, held[keyOf(record)]);
        }
    }
}

void Run::checkFields(const QString& table, const MDRData* record, const QVariantMap& held)
{
    for (const MDRField& recordField : record->type->fields) {
        const QString name = QString::fromStdString(recordField.name).toLower();
        // The key only names the record, unmarked fields are not being changed, and an intended
        // field may return to an old value.
        if (recordField.number == KeyLinkField || !isMarked(record, recordField.number) ||
            intended.contains(name, Qt::CaseInsensitive))
            continue;
        const QString sent = textOf(variantOf(record, recordField.number)), now = textOf(held.value(name));
        // A different value alone is no fault, as the user may have typed it. If 'Бор 1' was
        // renamed elsewhere to 'Ель 2', sending 'Бор 1' is a fault, while a new 'Омут 3' is not.
        if (sent != now && m_history.contains({table.toLower(), keyOf(record), name, sent}))
            fault(QString("%1 %2: sent %3 = '%4', superseded by '%5',").arg(table, keyOf(record), name, sent, now));
    }
}

QString textOf(const QVariant& value)
{
    if (value.isNull())
        return "NULL";
    // A boolean's own text would be "true", which would never equal the 1 that a database column
    // holds.
    return value.type() == QVariant::Bool ? QString::number(value.toInt()) : value.toString();
}

QString quoted(const QString& text)
{
    // Doubles inner quotes, so a'b becomes 'a''b'.
    return '\'' + QString(text).replace('\'', "''") + '\'';
}

bool fire(Workstation& mine, const char* name)
{
    QAction* action = mine.action(name);
    // Triggering a disabled action does nothing, so this test is what tells the caller that no
    // step was taken.
    if (!action->isEnabled())
        return false;
    action->trigger();
    return true;
}

bool answerPopUp(Workstation& mine, QDialogButtonBox::StandardButton button)
{
    const auto* box = mine.window()->findChild<CPopMessageBox*>();
    // A hidden box counts as none, and a button that the box lacks gives null, so a caller can try
    // one button after another.
    QPushButton* wanted = box && box->isVisible() ? box->findChild<QDialogButtonBox*>()->button(button) : nullptr;
    if (wanted)
        wanted->click();
    return wanted;
}

QModelIndexList rowsBelow(const QAbstractItemModel* model, const QModelIndex& parent)
{
    QModelIndexList rows;
    for (int row = 0; model && row < model->rowCount(parent); ++row) {
        // Parents come before their children. These are plain indexes, to be used before the model
        // changes.
        rows.append(model->index(row, 0, parent));
        rows += rowsBelow(model, rows.last());
    }
    return rows;
}

QString keyOfRow(const QModelIndex& row)
{
    // The caller owns what mimeData returns, hence the unique_ptr.
    const std::unique_ptr<QMimeData> mime(row.isValid() ? row.model()->mimeData({row}) : nullptr);
    const QString format = mime ? mime->formats().value(0) : QString();
    // Qt's default format holds encoded item data and not a key, so such rows fall back to column
    // 1.
    if (!format.isEmpty() && format != "application/x-qabstractitemmodeldatalist")
        return QString::fromUtf8(mime->data(format));
    return row.siblingAtColumn(1).data().toString();
}

QModelIndex anyRow(Run& run, const char* viewName)
{
    const QModelIndexList rows = rowsBelow(run.mine.view(viewName)->model());
    // oneOf must not get an empty list, since its range would run from 0 to -1.
    return rows.isEmpty() ? QModelIndex() : run.oneOf(rows);
}

QString selectRow(Run& run, const char* viewName)
{
    QAbstractItemView* view = run.mine.view(viewName);
    // With a current row and no stay, a new row is drawn in 70 of 100 cases. Without a current row
    // it is drawn even under stay.
    if (!view->currentIndex().isValid() || (!run.stay && run.chance(70)))
        run.mine.click(view, anyRow(run, viewName));
    // Run::any prefers this key, which steers many foreign changes to the record being worked on.
    run.focus = keyOfRow(view->currentIndex());
    return currentPath(view);
}

Draw atOnce(Draw first, Draw second)
{
    return [=](Run& run) {
        // Only one text can be returned, so the first step is logged here and the second by the
        // caller. The second runs even if the first did nothing.
        if (const QString done = first(run); !done.isEmpty())
            run.steps.append(done);
        run.stay = true;
        const QString done = second(run);
        run.stay = false;
        return done;
    };
}

QString settled(Run& run)
{
    run.mine.settle();
    return "settle";
}

Draw renameElsewhere(const char* table, const char* field)
{
    // Copies the pointers and not their text, so table and field must outlive the Draw, as string
    // literals do.
    return [=](Run& run) {
        const QString key = run.any(QString("SELECT KeyLink FROM %1").arg(table));
        const QString held = run.field(table, key, field);
        // A null or empty name has no letters to vary, so it gets a fresh one.
        const QString name = held == "NULL" || held.isEmpty() ? run.freshName() : run.renamed(held);
        if (key.isEmpty() || !run.server.update(table, key, {{field, name}}))
            return QString();
        return QString("elsewhere %1 %2.%3 = '%4'").arg(table, key, field, name);
    };
}

Draw setElsewhere(const char* table, const char* field, const QString& valuesSql, const QString& keysSql)
{
    return [=](Run& run) {
        const QString key = run.any(keysSql.isEmpty() ? QString("SELECT KeyLink FROM %1").arg(table) : keysSql);
        // The key is put in quoted: "KeyLink <> %1" for cycle-hour becomes "KeyLink <>
        // 'cycle-hour'".
        const QString value = run.any(valuesSql.contains("%1") ? valuesSql.arg(quoted(key)) : valuesSql);
        const QVariant stored = value == "NULL" ? QVariant() : QVariant(value);
        // An empty value means that the query found nothing, and cancels the step; only the text
        // "NULL" clears the field.
        if (key.isEmpty() || value.isEmpty() || !run.server.update(table, key, {{field, stored}}))
            return QString();
        return QString("elsewhere %1 %2.%3 = %4").arg(table, key, field, value);
    };
}

Draw insertElsewhere(const char* table, const char* nameField, const QMap<QString, QString>& valueSqls)
{
    return [=](Run& run) {
        const QString key = run.newKey(table);
        QVariantMap values;
        if (nameField)
            values.insert(nameField, run.freshName());
        for (auto sql = valueSqls.begin(); sql != valueSqls.end(); ++sql) {
            // Text that starts with SELECT is run as a query, and other text is the value itself.
            // Unlike in setElsewhere, an empty result is stored as null.
            const QString value = sql.value().startsWith("SELECT") ? run.any(sql.value()) : sql.value();
            values.insert(sql.key(), value == "NULL" || value.isEmpty() ? QVariant() : QVariant(value));
        }
        if (!run.server.insert(table, key, values))
            return QString();
        return QString("elsewhere insert %1 %2 '%3'")
            .arg(table, key, nameField ? values.value(nameField).toString() : "");
    };
}

Draw removeElsewhere(const char* table, const QString& keysSql)
{
    return [=](Run& run) {
        const QString key = run.any(keysSql.isEmpty() ? QString("SELECT KeyLink FROM %1").arg(table) : keysSql);
        if (key.isEmpty() || !run.server.remove(table, key))
            return QString();
        return QString("elsewhere delete %1 %2").arg(table, key);
    };
}

QString typed(const QString& field, const QString& text, const QString& path)
{
    return QString("type %1 = '%2' in %3").arg(field, text, path);
}

QString saving(Run& run, const char* save)
{
    return fire(run.mine, save) ? "save" : "Save disabled";
}

Draw editingSheet(const char* tree, const char* sheet, const QStringList& captions, const char* save)
{
    return [=](Run& run) {
        // The row is selected first, since the sheet checked below depends on it.
        const QString path = selectRow(run, tree), caption = run.oneOf(captions), text = run.freshName();
        QAbstractItemView* view = run.mine.view(sheet);
        // The caption is looked up before edit is called, because it may be absent from this row's
        // sheet.
        if (path.isEmpty() || !view->isVisible() || !findRow(view->model(), caption, 1).isValid() ||
            !run.mine.edit(sheet, caption, text))
            return QString();
        // Foreign changes land between typing and saving. The typed name is fresh, so it cannot be
        // taken for a superseded one.
        run.meanwhile(typed(caption, text, path));
        return saving(run, save);
    };
}

Draw deleting(const char* viewName, const char* action, QMessageBox::StandardButton confirm)
{
    return [=](Run& run) {
        const QString path = selectRow(run, viewName);
        if (path.isEmpty())
            return QString();
        run.meanwhile("at " + path);
        // The answer has to be waiting before the action fires, as the question comes up during
        // it.
        if (confirm != QMessageBox::NoButton)
            run.mine.modals().answer(confirm);
        const bool taken = fire(run.mine, action);
        // A disabled action asks nothing, and its unused answer would otherwise go to a later
        // question.
        run.mine.modals().forgetAnswers();
        // Tries Ok only if there was no Yes to click.
        answerPopUp(run.mine, QDialogButtonBox::Yes) || answerPopUp(run.mine, QDialogButtonBox::Ok);
        return taken ? "delete" : QString();
    };
}
