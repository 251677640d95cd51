// Notifications arrive while a dialog is open, so rows are remembered by key across every one of them.

#include "CVrkCfgCalc.h"

#include "SimCalc.h"

#include <QInputDialog>
#include <QMessageBox>

namespace {

constexpr int defaultCycleSec = 3600;
constexpr int defaultServerGroup = 1;

void addGroup(CMDArray& changes, const QString& name)
{
    MDRData* group = addInsertion(changes, GenGuid32());
    setField(group, "nameLoc", name);
    setField(group, "work_", false);
    setField(group, "cycleSec", defaultCycleSec);
    setField(group, "srvGroup", defaultServerGroup);
    setField(group, "delay", 0);
}

void addLink(CMDArray& changes, const QString& key, const QString& groupKey, const QString& calculationKey)
{
    MDRData* link = addInsertion(changes, key);
    setField(link, "CalcCycleKey", groupKey);
    setField(link, "CalculationsKey", calculationKey);
    setField(link, "work_", false);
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
    setField(pendingCopy(calcNumTable->array, currentCalcRecord, calcNumChanges), "work_", state == Qt::Checked);
    AvailPost();
}

void CVrkCfgCalc::OnA1add()
{
    finishEditing();
    const auto name = askGroupName();
    if (!name || !sendPending(calcGroupChanges))
        return;
    sendAtOnce(calcGroupChanges, [&](CMDArray& changes) { addGroup(changes, *name); });
    statusBar()->showMessage("OnA1add(");
}

void CVrkCfgCalc::OnA2add()
{
    finishEditing();
    const QModelIndex row = treeView->currentIndex();
    const QString groupKey = keyOfRow(row.parent().isValid() ? row.parent() : row);
    const MDRData* calculation = askCalculation();
    if (!calculation || !findByKey(groupTable->array, groupKey))
        return;
    addedLinkKey = GenGuid32();
    sendAtOnce(calcNumChanges,
               [&](CMDArray& changes) { addLink(changes, addedLinkKey, groupKey, keyOf(calculation)); });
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
    const QString name = row.data().toString();
    if (!sendPending(calcNumChanges) || !sendPending(calcGroupChanges) || !confirmDeletion(question.arg(name)))
        return;
    if (isGroup)
        DeleteFromGroup(key);
    else
        sendAtOnce(calcNumChanges, [&](CMDArray& changes) { addDeletion(changes, key); });
}

std::optional<QString> CVrkCfgCalc::askGroupName()
{
    for (QString name = "Noname";;) {
        bool accepted = false;
        name = QInputDialog::getText(this, tr("Ввод значений"), tr("Введите название группы расчетов"),
                                     QLineEdit::Normal, name, &accepted);
        if (!accepted)
            return std::nullopt;
        if (isServerText(name))
            return name;
        QMessageBox::warning(this, tr("Ошибка"), unstorableTextMessage());
    }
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

// Links go first: the server must never hold a link to a group that is gone.
void CVrkCfgCalc::DeleteFromGroup(const QString& groupKey)
{
    const auto deleteLinks = [&](CMDArray& changes) {
        for (const MDRData* link : linksOfGroup(calcNumTable, groupKey))
            addDeletion(changes, keyOf(link));
    };
    if (sendAtOnce(calcNumChanges, deleteLinks))
        sendAtOnce(calcGroupChanges, [&](CMDArray& changes) { addDeletion(changes, groupKey); });
}
