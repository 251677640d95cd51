// Notifications arrive while a dialog is open, so rows are remembered by key across every one of them.

#include "CVrkCfgCalc.h"
#include "LongTexts.h"

#include "SimCalc.h"

#include <QMessageBox>

namespace {

constexpr int defaultCycleSec = 3600;
constexpr int defaultServerGroup = 1;

QVariantMap newGroupFields(const QString& name)
{
    return {{"nameLoc", name},
            {"work_", false},
            {"cycleSec", defaultCycleSec},
            {"srvGroup", defaultServerGroup},
            {"delay", 0}};
}

QString keyOfRow(const QModelIndex& row)
{
    return keyOf(static_cast<const MDRData*>(row.data(Qt::UserRole).value<void*>()));
}

} // namespace

void CVrkCfgCalc::onGroupEdited()
{
    treeModel->refreshRow(treeModel->indexOfData(propModel->group()));
    AvailPost();
}

void CVrkCfgCalc::OnCheckStatChange(int state)
{
    if (!currentCalcRecord)
        return;
    setPendingField(calcNumTable->array, currentCalcRecord, calcNumChanges, "work_", state == Qt::Checked);
    AvailPost();
}

void CVrkCfgCalc::OnA1add()
{
    const auto name = askName(tr("Введите название группы расчетов"), "Noname");
    if (!name)
        return;
    // The groups' pending edits go in the same block as the new group.
    sendInsertion(calcGroupChanges, GenGuid32(), newGroupFields(*name));
    statusBar()->showMessage("OnA1add(");
}

// The group is taken as the press comes: a refused edit's box lets the waiting notifications in.
void CVrkCfgCalc::OnA2add()
{
    const QModelIndex row = treeView->currentIndex();
    const bool hasRow = row.isValid();
    const QString groupKey = keyOfRow(row.parent().isValid() ? row.parent() : row);
    finishEditing();
    if (hasRow && isGone(CalcGroupNode, groupKey))
        return;
    const MDRData* calculation = askCalculation();
    // The group may be gone, or hold the calculation by now.
    if (!calculation || !hasRow || isGone(CalcGroupNode, groupKey))
        return;
    const QString calculationKey = keyOf(calculation);
    if (const MDRData* link = linkOf(groupKey, calculationKey)) {
        const QString group = textOf(findByKey(groupTable->array, groupKey), "nameLoc");
        const QString linked = treeModel->indexOfData(link).data().toString();
        QMessageBox::warning(
            this, tr("Ошибка"),
            tr("Группа %1 уже содержит расчет %2. Он не добавлен.").arg(quotedName(group), quotedName(linked)));
        return;
    }
    addedLinkKey = GenGuid32();
    sendInsertion(calcNumChanges, addedLinkKey,
                  {{"CalcCycleKey", groupKey}, {"CalculationsKey", calculationKey}, {"work_", false}});
}

const MDRData* CVrkCfgCalc::linkOf(const QString& groupKey, const QString& calculationKey) const
{
    for (const MDRData* link : linksOfGroup(calcNumTable, groupKey)) {
        if (textOf(link, "CalculationsKey") == calculationKey)
            return link;
    }
    return nullptr;
}

void CVrkCfgCalc::OnAminus()
{
    statusBar()->showMessage("OnAminus");
    if (!finishEditing() || !treeView->currentIndex().isValid())
        return;
    const QModelIndex row = treeView->currentIndex();
    const bool isGroup = !row.parent().isValid();
    const QString key = keyOfRow(row);
    const QString question = isGroup ? tr("Удаление группы расчетов %1 и всех вложенных") : tr("Удаление расчета %1");
    const QString name = quotedName(row.data().toString());
    const CalcNodeKind kind = isGroup ? CalcGroupNode : CalcLinkNode;
    // What is pending is stored as a Save of its own, whatever the answer.
    if (SaveAllInBD() || isGone(kind, key) || !confirmDeletion(question.arg(name)))
        return;
    // The links to delete are those that the server holds, with the waiting notifications taken in.
    if (isGone(kind, key))
        return;
    if (isGroup)
        DeleteFromGroup(key);
    else
        sendDeletions(calcNumChanges, {key});
}

// The row was taken before the waiting notifications: a row that has taken its place since is not the one meant.
bool CVrkCfgCalc::isGone(CalcNodeKind kind, const QString& key)
{
    MessageGet();
    const MDRData* record = findByKey((kind == CalcGroupNode ? groupTable : calcNumTable)->array, key);
    if (record && treeModel->indexOfData(record).isValid())
        return false;
    reportGoneTarget();
    return true;
}

const MDRData* CVrkCfgCalc::askCalculation()
{
    if (!FSimCalcSet) {
        FSimCalcSet = new SimCalcSet(calcTable, this);
        FSimCalcSet->setWindowTitle(tr("Выбор расчета"));
    }
    return FSimCalcSet->exec() == QDialog::Accepted ? FSimCalcSet->chosenCalculation() : nullptr;
}

bool CVrkCfgCalc::confirmDeletion(const QString& question)
{
    return QMessageBox::warning(this, tr("Предупреждение"), question, QMessageBox::Yes | QMessageBox::Cancel) ==
           QMessageBox::Yes;
}

// The links and the group go in one block, links first: the server must never hold a link to a group that is gone.
void CVrkCfgCalc::DeleteFromGroup(const QString& groupKey)
{
    QStringList links;
    for (const MDRData* link : linksOfGroup(calcNumTable, groupKey))
        links.append(keyOf(link));
    sendDeletions({{&calcNumChanges, links}, {&calcGroupChanges, {groupKey}}});
}
