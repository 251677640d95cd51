// Adding and deleting archives and groups. Both go to the server at once, and come back as notifications.

#include "ArchiveQueries.h"
#include "CVrkArchEdit.h"
#include "LongTexts.h"
#include "UErrOnDel.h"

#include <QMessageBox>

namespace {

QVariantMap newArchiveFields(const QString& name)
{
    return {{"nameLoc", name},    {"filePath", "C:\\Arch\\"}, {"cycleMin", 60},
            {"synRecForward", 3}, {"synRecBack", 12},         {"depthDay", 366},
            {"work_", true},      {"replic", true},           {"synSign", true},
            {"type_", 2},         {"conSql", false},          {"changeSign", false}};
}

std::vector<const MDRData*> groupsAt(const NodeSTab* node)
{
    if (node->nodeKind == TreeModelTab::GroupNode)
        return {node->record()};
    std::vector<const MDRData*> groups;
    for (const NodeSTab* child : node->childNodes)
        groups.push_back(child->record());
    return groups;
}

} // namespace

void CVrkArchEdit::OnA1add()
{
    const auto name = askName(tr("Введите название таблицы"), "Noname");
    if (!name)
        return;
    m_addedArchive = GenGuid32();
    sendInsertion(archChanges, m_addedArchive, newArchiveFields(*name));
}

// To the archive that the user sees, or to none: never to another that has taken its row meanwhile.
void CVrkArchEdit::OnA2add()
{
    const QModelIndex current = treeView->currentIndex();
    const QString archiveKey =
        keyOf(treeModel->nodeFromIndex(current.parent().isValid() ? current.parent() : current)->record());
    if (!archiveKey.isEmpty() && !isStillStored(archTable->array, archiveKey))
        return;
    const auto name = askName(tr("Введите название таблицы"), "ArchGroup");
    if (!name)
        return;
    if (archiveKey.isEmpty())
        return statusbar->showMessage(tr("Операция недопустима"));
    if (!isStillStored(archTable->array, archiveKey))
        return;
    if (sendInsertion(groupChanges, GenGuid32(), {{"ArchivesKey", archiveKey}, {"name_", *name}})) {
        treeView->expand(treeModel->indexOfArchive(archiveKey));
        statusbar->showMessage("OnA2add(");
    }
}

void CVrkArchEdit::OnAminus()
{
    statusbar->showMessage("OnAminus");
    const QModelIndex current = treeView->currentIndex();
    const CMDArray& table = current.parent().isValid() ? groupTable->array : archTable->array;
    const QString key = keyOf(treeModel->nodeFromIndex(current)->record());
    finishEditing();
    if (key.isEmpty() || !isStillStored(table, key) || !BeforeDel(rowOf(table, key)))
        return;
    const auto answer = QMessageBox::warning(
        this, tr("Предупреждение"), tr("Подтведите удаление ") + quotedName(rowOf(table, key).data().toString()),
        QMessageBox::Ok | QMessageBox::Cancel);
    // Counted again: groups and measurements may have been added while the question was open. The groups to delete
    // are those that the server holds, with the waiting notifications taken in.
    if (answer != QMessageBox::Ok || !isStillStored(table, key) || !BeforeDel(rowOf(table, key)))
        return;
    if (&table == &groupTable->array)
        deleteGroup(key);
    else
        deleteArchive(key);
}

QModelIndex CVrkArchEdit::rowOf(const CMDArray& table, const QString& key) const
{
    return treeModel->indexOfData(findByKey(table, key));
}

// True when the row is there and none of its groups has measurements. Tells the user why not.
bool CVrkArchEdit::BeforeDel(const QModelIndex& index)
{
    if (!index.isValid())
        return false;
    QStringList groupsInUse;
    for (const MDRData* group : groupsAt(treeModel->nodeFromIndex(index))) {
        const auto count = countMeasurements(session(), keyOf(group));
        if (!count) {
            QMessageBox::warning(this, tr("Ошибка"), tr("Не удалось проверить наличие измерений. Удаление отменено."));
            return false;
        }
        if (*count != 0)
            groupsInUse.append(textOf(group, "name_") + tr(" К-во измерений ") + QString::number(*count));
    }
    if (!groupsInUse.isEmpty())
        showGroupsInUse(groupsInUse);
    return groupsInUse.isEmpty();
}

void CVrkArchEdit::showGroupsInUse(const QStringList& lines)
{
    if (!FErrOnDel)
        FErrOnDel = new ErrOnDel(this);
    FErrOnDel->SetInfo(lines);
    FErrOnDel->exec();
}

// One block: the server stores the whole deletion or none of it. Dependent records go first in it, and each set's
// pending edits go with it, since a stored block empties the sets that it took.
void CVrkArchEdit::deleteArchive(const QString& key)
{
    QStringList groups;
    for (const MDRData* group : recordsWith(groupTable->array, GroupsByArchive, {key}))
        groups.append(keyOf(group));
    sendGroupDeletions(groups, {{&archChanges, {key}}});
}

void CVrkArchEdit::deleteGroup(const QString& key)
{
    sendGroupDeletions({key}, {});
}

// The server would delete a group's flags and value formats itself; they are in the block all the same, so that their
// pending edits go with them and nothing depends on that.
bool CVrkArchEdit::sendGroupDeletions(const QStringList& groups, const std::vector<Deletions>& after)
{
    QStringList flags;
    QStringList formats;
    for (const QString& group : groups) {
        for (const MDRData* flag : recordsWith(flagsTable->array, FlagsByGroupAndBit, {group}))
            flags.append(keyOf(flag));
        for (const MDRData* format : recordsWith(valuesTable->array, ValuesByGroup, {group}))
            formats.append(keyOf(format));
    }
    std::vector<Deletions> deletions{{&flagChanges, flags}, {&valueChanges, formats}, {&groupChanges, groups}};
    deletions.insert(deletions.end(), after.begin(), after.end());
    return sendDeletions(deletions);
}
