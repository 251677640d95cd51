#pragma once

#include "CVrkCliMod.h"
#include "CVrkTools.h"
#include "ChangeSets.h"
#include "Notifications.h"

#include <QAction>

#include <deque>

class QAbstractItemView;
class QMenu;
class QToolBar;
class QToolButton;
class QTreeView;
class SheetDelegate;

/// Base of the windows that keep their edits in change sets until Save: the archive and calculation configurators.
/// Save, Cancel and the host's edit flag are derived from the change sets, and a set is emptied only once it is stored.
class ChangeSetWindow : public CVrkCliMod
{
    Q_OBJECT

public:
    using CVrkCliMod::CVrkCliMod;

    /// Hands the notification to ReactOnNew, ReactOnUpdate or ReactOnDelete.
    bool MessageData(MDXCliParam* message) override;

    /// Whether any change set holds records; brings Save, Cancel and the host's edit flag into line with that.
    /// Those are also on while an open editor holds a change, so that it can be saved without leaving the editor.
    bool AvailPost();
    void CheckButton1() { AvailPost(); }
    /// Commits the open editors, takes in the waiting notifications, and sends every pending set in one block, so that
    /// the server stores all of them or none. A failure is shown and leaves them pending. True when some are left.
    bool SaveAllInBD();
    /// Sends one set if it is pending. A failure is shown, and leaves the set as it was.
    bool sendPending(CMDArray& changes);
    // These send a set together with further records, none of which stays behind when that fails.
    bool sendInsertion(CMDArray& changes, const QString& key, const QVariantMap& fields);
    bool sendDeletions(CMDArray& changes, const QStringList& keys);
    /// The deletions of one set, which go with what is pending in it.
    struct Deletions
    {
        CMDArray* changes;
        QStringList keys;
    };
    /// Sends several sets with their deletions in one block, in the order given.
    bool sendDeletions(const std::vector<Deletions>& deletions);

    /// Runs a step that shows a box once the commit under way has ended, and before any Save. A modal box within a
    /// commit would let notifications delete the editor and the model that are still at work. Capture keys, not
    /// records.
    void afterCommit(std::function<void()> step);
    /// The same for a step that sends the edit, and shows a box only when it returns false.
    void sendAfterCommit(std::function<bool()> step);
    /// Tells the user, after the commit, why a value was not taken.
    void refuseEdit(const QString& reason);

public slots:
    void OnAcheck() { SaveAllInBD(); }
    void OnAclose();

protected:
    virtual void ReactOnNew(TEventNciParse& event) = 0;
    virtual void ReactOnUpdate(TEventNciParse& event) = 0;
    virtual void ReactOnDelete(TEventNciParse& event) = 0;
    /// Pending copies were dropped: the views must show the stored records again.
    virtual void showStoredValues() = 0;

    /// Loads the tables, and "Fields", into liteModel and subscribes to their changes.
    /// On failure the window shows the error and is disabled.
    bool loadLiteModel(const QStringList& tables);
    /// Gives a change set its table's fields and keys. Sets are sent in the order of these calls.
    void trackChanges(CMDArray& changes, const CModelTable* table);
    /// Stores an inserted or updated record. A pending copy takes the notified values of the fields that the user
    /// has not changed, so that saving it does not undo another workstation's edit. Null for an unknown update.
    MDRData* applyNotified(const TEventNciParse& event, CModelTable* table);

    // For a record that the server has deleted. When an edit goes with it, the user is told. The window's own
    // deletions must therefore leave no edit of their records behind.
    void dropEditOfDeleted(CMDArray& changes, const QString& key);
    /// Call it before the row goes, or the view would commit the editor.
    void closeEditorOfDeleted(QAbstractItemView* view);
    void reportLostEdit();
    /// For a press whose record was deleted elsewhere: nothing is stored.
    void reportGoneTarget();

    /// Sets a view's delegate, and lets Save and Cancel follow what is typed into its editors.
    void setSheetDelegate(QAbstractItemView* view, SheetDelegate* delegate);
    /// Commits the open editors. False when that led to a box, which has been shown by then.
    bool finishEditing();

    /// For a press aimed at a record: takes in the waiting notifications, and when the record has gone meanwhile, tells
    /// the user so. The press must then store nothing.
    bool isStillStored(const CMDArray& table, const QString& key);

    /// Asks until the user gives up, or enters a name that the server can store.
    std::optional<QString> askName(const QString& label, QString name);

    /// `icon` is a file of the bundle's folder "res", or empty.
    template <class Window>
    QAction* newAction(const char* name, const QString& icon, const QString& text, void (Window::*slot)())
    {
        auto* action = new QAction(icon.isEmpty() ? QIcon() : QIcon(":/res/" + icon), text, this);
        action->setObjectName(name);
        connect(action, &QAction::triggered, static_cast<Window*>(this), slot);
        return action;
    }

    /// Gives the main tree its style and its menu. Collapsing a row makes it current.
    void setUpMainTree(QTreeView* tree);
    /// Builds the tool bar and the main tree's menu from the actions below, which the subclass has created.
    void createToolbars(const QList<QAction*>& addActions);
    /// Asks about pending changes, and stays open on Cancel or when they could not be stored.
    void closeEvent(QCloseEvent* event) override;

    std::unique_ptr<CLiteModel> liteModel;
    QAction* deleteAct = nullptr;
    QAction* saveAct = nullptr;
    QAction* cancelAct = nullptr;
    QToolBar* fileToolBar = nullptr;
    QToolButton* addButton = nullptr;
    QMenu* addMenu = nullptr;
    QMenu* treeMenu = nullptr;

private:
    struct TrackedSet
    {
        CMDArray* changes;
        const CMDArray* stored;
        std::string table;
    };
    /// What one send takes of a set: the set itself, or a copy with further records.
    struct Part
    {
        const TrackedSet* set;
        const CMDArray* records;
    };

    bool sendAtOnce(CMDArray& changes, const std::function<void(CMDArray&)>& add);
    /// Sends the parts in one block. Success empties their sets; a failure is shown and leaves them as they were.
    bool send(const std::vector<Part>& parts);
    bool sendBlock(const std::vector<Part>& parts, QString* error);
    const TrackedSet& tracked(const CMDArray& changes) const;
    bool runStepsAfterCommit();

    std::vector<TrackedSet> m_sets;
    std::vector<const SheetDelegate*> m_delegates;
    std::deque<std::function<bool()>> m_stepsAfterCommit; // each gives false when it has shown a box
};
