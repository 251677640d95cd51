/*
 * Keeps the user's edits in change sets apart from the loaded tables and sends them to the server
 * in blocks. loadLiteModel comes first, then trackChanges ties each set to its table. Saving,
 * inserting and deleting all end in send, which empties the sets involved on success and leaves
 * them as they were on failure. Notifications enter through MessageData and change the loaded
 * tables, while applyNotified keeps pending copies in step. Steps that must wait until an editor
 * has committed are queued and run by finishEditing or a timer.
 */
#include "ChangeSetWindow.h"

#include "FStyles.h"
#include "FailedStart.h"
#include "OpenEditor.h"
#include "ServerTables.h"
#include "SheetDelegate.h"
#include "TextEditors.h"

#include <QCloseEvent>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>

namespace {

// A pending field that still equals the stored one was not edited, so it takes the notified value.
// With 5 stored and 7 notified, a pending 5 becomes 7, while a pending 6 is the user's and stays.
// The stored record must therefore still hold its old values.
void followUntouchedFields(const TEventNciParse& event, const MDRData* stored, MDRData* pending)
{
    for (const MDRField& field : event.eventRecordType.fields) {
        const int number = field.number;
        if (isMarked(&event.eventRecord, number) && variantOf(pending, number) == variantOf(stored, number))
            setFieldValue(pending, number, valueOf(&event.eventRecord, number));
    }
}

} // namespace

bool ChangeSetWindow::MessageData(MDXCliParam* message)
{
    TEventNciParse event(message);
    // Without a loaded model there are no tables to change, so the message is passed over.
    if (!liteModel || event.nciTableName.isEmpty())
        return true;
    switch (event.eventCode) {
    case EventInserted: ReactOnNew(event); break;
    case EventUpdated: ReactOnUpdate(event); break;
    case EventDeleted: ReactOnDelete(event); break;
    }
    return true;
}

// The buttons also count an editor that is still open, but the result does not: it tells whether a
// change set holds records. Callers that need the open text included call finishEditing first.
bool ChangeSetWindow::AvailPost()
{
    const bool pending =
        std::any_of(m_sets.begin(), m_sets.end(), [](const TrackedSet& set) { return set.changes->RecCount() > 0; });
    const bool edited =
        pending || std::any_of(m_delegates.begin(), m_delegates.end(), std::mem_fn(&SheetDelegate::hasUncommittedEdit));
    SetIsEdit(edited);
    saveAct->setEnabled(edited);
    cancelAct->setEnabled(edited);
    return pending;
}

// The open editor is committed first, so that its value is in a change set when the parts are
// gathered. The sets go out as one block. The result is true when something is still pending, that
// is, when the save did not succeed.
bool ChangeSetWindow::SaveAllInBD()
{
    finishEditing();
    // A record deleted meanwhile takes its edit with it, rather than make the whole block fail.
    MessageGet();
    std::vector<Part> parts;
    for (const TrackedSet& set : m_sets)
        parts.push_back({&set, set.changes});
    send(parts);
    return AvailPost();
}

bool ChangeSetWindow::sendPending(CMDArray& changes)
{
    return send({{&tracked(changes), &changes}});
}

// Sends the pending edits of the set together with the added records, working on a copy. With two
// edits and one insertion, three records are handed to send: on success the set is emptied, since
// its edits went along, and on failure it still holds the two edits without the insertion.
bool ChangeSetWindow::sendAtOnce(CMDArray& changes, const std::function<void(CMDArray&)>& add)
{
    CMDArray records;
    records.CopyFrom(&changes, CopyAll);
    add(records);
    return send({{&tracked(changes), &records}});
}

bool ChangeSetWindow::sendInsertion(CMDArray& changes, const QString& key, const QVariantMap& fields)
{
    return sendAtOnce(changes, [&](CMDArray& records) { addInsertion(records, key, fields); });
}

bool ChangeSetWindow::sendDeletions(CMDArray& changes, const QStringList& keys)
{
    return sendDeletions({{&changes, keys}});
}

bool ChangeSetWindow::sendDeletions(const std::vector<Deletions>& deletions)
{
    // Sized in advance, because the parts keep pointers to these elements and growth would move
    // them. Every entry copies its whole change set, so the keys of one set belong in one entry.
    std::vector<CMDArray> records(deletions.size());
    std::vector<Part> parts;
    for (size_t set = 0; set < deletions.size(); ++set) {
        records[set].CopyFrom(deletions[set].changes, CopyAll);
        for (const QString& key : deletions[set].keys)
            addDeletion(records[set], key);
        parts.push_back({&tracked(*deletions[set].changes), &records[set]});
    }
    return send(parts);
}

// The wrapped step returns false, which makes finishEditing return false too: an action such as
// closing the window then stops, and the user can deal with what the step reported.
void ChangeSetWindow::afterCommit(std::function<void()> step)
{
    sendAfterCommit([step = std::move(step)] {
        step();
        return false;
    });
}

void ChangeSetWindow::sendAfterCommit(std::function<bool()> step)
{
    m_stepsAfterCommit.push_back(std::move(step));
    // The timer covers a commit that finishEditing did not start. If finishEditing empties the
    // queue first, the timer finds nothing left to do.
    QTimer::singleShot(0, this, &ChangeSetWindow::runStepsAfterCommit);
}

// The message waits until the commit is over, because a modal box takes the focus and runs its own
// event loop in the middle of the editor's work.
void ChangeSetWindow::refuseEdit(const QString& reason)
{
    afterCommit([this, reason] { QMessageBox::warning(this, tr("Ошибка"), reason); });
}

void ChangeSetWindow::OnAclose()
{
    // Editors are discarded before the sets are emptied, so that no open text can be committed
    // into a set afterwards. The views are refreshed last, when just the stored values are left to
    // show.
    discardOpenEditors(this);
    for (const TrackedSet& set : m_sets)
        set.changes->ClearRec();
    AvailPost();
    showStoredValues();
    statusBar()->showMessage("OnAclose");
}

bool ChangeSetWindow::loadLiteModel(const QStringList& tables)
{
    CToolLiteModel liteTool(this);
    liteTool.tables = tables;
    liteTool.Perform(false);
    QString error = liteTool.errorText();
    QString source = metaObject()->className() + QString("::ModuleStart");
    // The missing table is named in the log only: its name means nothing to the user.
    for (const QString& name : tables + QStringList("Fields")) {
        // "Fields" is checked as well, although it is not in the caller's list. The first missing
        // table sets the error, and the test for an empty error then skips the rest.
        if (error.isEmpty() && !liteTool.model()->GetTableByName(name.toStdString())) {
            error = tr("Сервер передал не все таблицы окна.");
            source += "->" + name;
        }
    }
    if (!error.isEmpty()) {
        showFailedStart(this, source, error);
        return false;
    }
    // The model is taken over before liteTool goes out of scope, and the subscription follows, so
    // that notifications find tables to change.
    liteModel = liteTool.takeModel();
    const int codes[] = {EventInserted, EventUpdated, EventDeleted};
    subscriber()->SubEvent(codes, std::size(codes));
    return true;
}

// The addresses of the set and of the table's array are kept, so both must stay where they are as
// long as the window uses them. The set starts with the table's structure, and the name links it
// to notifications and to the update on the server.
void ChangeSetWindow::trackChanges(CMDArray& changes, const CModelTable* table)
{
    changes.CopyFrom(&table->array, CopyStructureForChanges);
    // Every notification and every save finds the table's records by their key, so the key is put in order now, while
    // the records just loaded are at hand, rather than in the middle of the first notifications.
    allRecords(table->array, ByKeyLink);
    m_sets.push_back({&changes, &table->array, table->name});
}

// An insertion of a record that is already stored is handled as an update, and an update of an
// unknown record gives null. The pending copies are adjusted before the stored record, because
// followUntouchedFields compares them with the old values.
MDRData* ChangeSetWindow::applyNotified(const TEventNciParse& event, CModelTable* table)
{
    MDRData* stored = findNotified(event, table->array);
    if (!stored)
        return event.eventCode == EventInserted ? insertNotified(event, &table->array) : nullptr;
    for (const TrackedSet& set : m_sets) {
        MDRData* pending = set.table == table->name ? findNotified(event, *set.changes) : nullptr;
        if (MDRGetFlags(pending) == ChangeUpdate)
            followUntouchedFields(event, stored, pending);
    }
    return updateNotified(event, &table->array, stored);
}

void ChangeSetWindow::dropEditOfDeleted(CMDArray& changes, const QString& key)
{
    if (changes.RecCount() == 0)
        return;
    // Read before dropPending takes the record away. A pending record with another flag is dropped
    // without a message.
    const bool isEdited = MDRGetFlags(findByKey(changes, key)) == ChangeUpdate;
    dropPending(changes, key);
    if (isEdited)
        reportLostEdit();
}

void ChangeSetWindow::closeEditorOfDeleted(QAbstractItemView* view)
{
    const auto* delegate = qobject_cast<const SheetDelegate*>(view->itemDelegate());
    // Asked before the editor is discarded, since the delegate's answer concerns the open editor.
    // A view with another kind of delegate gives null here, and nothing is reported.
    const bool isEdited = delegate && delegate->hasUncommittedEdit();
    discardOpenEditor(view);
    if (isEdited)
        reportLostEdit();
}

// Queued: the pop-up takes the focus, which commits an open editor, and the views are in the middle of a change.
void ChangeSetWindow::reportLostEdit()
{
    QTimer::singleShot(0, this, [this] {
        popUp(tr("Уведомление"), tr("Редактируемый объект удален на другом рабочем месте. Его изменения не сохранены."),
              MessageIconNotice, MessageOk);
    });
}

void ChangeSetWindow::reportGoneTarget()
{
    popUp(tr("Уведомление"), tr("Объект удален на другом рабочем месте. Изменения не сохранены."), MessageIconNotice,
          MessageOk);
}

// A view does not own its delegate, and the pointer stays in m_delegates, where AvailPost uses it.
// The delegate must therefore live as long as the window can call AvailPost.
void ChangeSetWindow::setSheetDelegate(QAbstractItemView* view, SheetDelegate* delegate)
{
    view->setItemDelegate(delegate);
    editAtOnceOnClick(view);
    m_delegates.push_back(delegate);
    // Queued: editors also change while they are being filled, and close while the window is being destroyed.
    connect(delegate, &SheetDelegate::editorChanged, this, &ChangeSetWindow::AvailPost, Qt::QueuedConnection);
}

// False means that a step run after the commit asked to stop, as refuseEdit does for a refused
// value.
bool ChangeSetWindow::finishEditing()
{
    commitOpenEditors(this);
    return runStepsAfterCommit();
}

bool ChangeSetWindow::isStillStored(const CMDArray& table, const QString& key)
{
    // Waiting notifications are taken in first, so a deletion that has already arrived counts.
    // Records may disappear here, which is why the caller passes a key and not a record.
    MessageGet();
    const bool stored = findByKey(table, key);
    if (!stored)
        reportGoneTarget();
    return stored;
}

std::optional<QString> ChangeSetWindow::askName(const QString& label, QString name)
{
    finishEditing();
    for (;;) {
        QInputDialog dialog(this);
        dialog.setWindowTitle(tr("Ввод значений"));
        dialog.setLabelText(label);
        dialog.setInputMode(QInputDialog::TextInput);
        // Done before the text is set, because a line edit cuts a text to its length limit.
        allowAnyLength(dialog.findChild<QLineEdit*>());
        dialog.setTextValue(name);
        const bool confirmed = dialog.exec() == QDialog::Accepted;
        name = dialog.textValue();
        // Cancelling ends the loop whatever was typed. A confirmed text that cannot be stored is
        // kept in name and offered again in the next dialog.
        if (!confirmed || isServerText(name))
            return confirmed ? std::optional(name) : std::nullopt;
        QMessageBox::warning(this, tr("Ошибка"), unstorableTextMessage());
    }
}

void ChangeSetWindow::setUpMainTree(QTreeView* tree)
{
    tree->setStyleSheet(ruledTreeStyle());
    // The signal comes only from a tree with the policy Qt::CustomContextMenu. treeMenu is read
    // when the menu is requested, so createToolbars may run after this method.
    connect(tree, &QWidget::customContextMenuRequested, this,
            [this, tree](QPoint position) { treeMenu->popup(tree->viewport()->mapToGlobal(position)); });
    connect(tree, &QTreeView::collapsed, tree, &QTreeView::setCurrentIndex);
}

void ChangeSetWindow::createToolbars(const QList<QAction*>& addActions)
{
    fileToolBar = addToolBar(tr("File"));
    fileToolBar->setMovable(false);
    // Hides the toolbar's entry in the main window's own context menu, so that the user cannot
    // switch the toolbar off there.
    fileToolBar->toggleViewAction()->setVisible(false);
    addButton = new QToolButton(fileToolBar);
    addButton->setIcon(QIcon(":/res/plus1.png"));
    addButton->setToolTip(tr("Добавить"));
    addButton->setPopupMode(QToolButton::InstantPopup);
    addMenu = new QMenu(tr("Добавить"), addButton);
    addMenu->setIcon(addButton->icon());
    addMenu->addActions(addActions);
    addButton->setMenu(addMenu);

    fileToolBar->addSeparator();
    fileToolBar->addWidget(addButton);
    fileToolBar->addSeparator();
    fileToolBar->addActions({deleteAct, saveAct, cancelAct});

    treeMenu = new QMenu(this);
    // The same menu serves the toolbar button and the tree. The delete, save and cancel actions
    // must exist before this method runs.
    treeMenu->addMenu(addMenu);
    treeMenu->addSeparator();
    treeMenu->addAction(deleteAct);
    treeMenu->addSeparator();
    treeMenu->addActions({saveAct, cancelAct});
}

void ChangeSetWindow::closeEvent(QCloseEvent* event)
{
    if (!finishEditing())
        return event->ignore();
    if (AvailPost()) {
        const auto answer = QMessageBox::question(this, tr("Предупреждение"), tr("Есть не сохраненные значения"),
                                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // Cancel keeps the window open, and so does Yes when the save leaves something pending. No
        // closes the window and gives up the pending edits.
        if (answer == QMessageBox::Cancel || (answer == QMessageBox::Yes && SaveAllInBD()))
            return event->ignore();
    }
    session()->Close();
}

bool ChangeSetWindow::send(const std::vector<Part>& parts)
{
    QString error;
    const bool stored = sendBlock(parts, &error);
    if (stored) {
        // It is the tracked set that is emptied, even if the records sent were a copy of it with
        // additions.
        for (const Part& part : parts)
            part.set->changes->ClearRec();
    }
    // Comes before the error box, so that the buttons are already right while the box is open.
    AvailPost();
    if (!stored) {
        QStringList tables;
        for (const Part& part : parts) {
            if (part.records->RecCount() > 0)
                tables.append(QString::fromStdString(part.set->table));
        }
        LogFile(LogLevelError, "SqlUpdate " + tables.join(' '), error);
        QMessageBox::critical(this, tr("Ошибка изменения данных"), error);
    }
    return stored;
}

bool ChangeSetWindow::sendBlock(const std::vector<Part>& parts, QString* error)
{
    std::vector<CMDArray> written(parts.size());
    for (size_t part = 0; part < parts.size(); ++part)
        copyWritten(*parts[part].records, *parts[part].set->stored, written[part]);
    // With nothing to write the server is not asked, and the result counts as success, so send
    // empties the sets here too.
    if (std::all_of(written.begin(), written.end(), [](const CMDArray& each) { return each.RecCount() == 0; }))
        return true;
    ServerReply reply(session());
    session()->BlockBeg();
    for (size_t part = 0; part < parts.size(); ++part) {
        if (written[part].RecCount() > 0)
            session()->SqlUpdate(parts[part].set->table.c_str(), written[part].arrayHandle, true, nullptr);
    }
    return endBlock(session(), error, reply.slot());
}

// The set is found by its address, so a copy of a set does not match. The assertion is absent from
// release builds: a set must have gone through trackChanges before it is passed to a send method.
const ChangeSetWindow::TrackedSet& ChangeSetWindow::tracked(const CMDArray& changes) const
{
    const auto set =
        std::find_if(m_sets.begin(), m_sets.end(), [&](const TrackedSet& each) { return each.changes == &changes; });
    Q_ASSERT(set != m_sets.end());
    return *set;
}

bool ChangeSetWindow::runStepsAfterCommit()
{
    bool smooth = true;
    while (!m_stepsAfterCommit.empty()) {
        // The step leaves the queue before it runs. It may open a message box, whose event loop
        // can fire the timer and enter this method again, and the step must not run twice.
        const auto step = std::move(m_stepsAfterCommit.front());
        m_stepsAfterCommit.pop_front();
        // The operator does not short-circuit, so the remaining steps run even after one has
        // returned false.
        smooth &= step();
    }
    return smooth;
}
