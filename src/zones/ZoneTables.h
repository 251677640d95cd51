#pragma once

#include "ZoneRow.h"

#include <QCoreApplication>
#include <QSet>

#include <map>
#include <optional>

class CVrkCliMod;
class TEventNciParse;

/// The zones window's copies of the server tables, and what can be told from them. Only notifications change them.
class ZoneTables
{
    Q_DECLARE_TR_FUNCTIONS(CModCfgZones)

public:
    struct LoadFailure
    {
        QString step;
        QString text;
    };

    /// What a notification did to the tables.
    enum class Change { None, Inserted, Edited, Moved, Deleted };

    /// Requests go through the window's session.
    explicit ZoneTables(CVrkCliMod* window) : m_window(window) {}

    /// Stops at the first request that fails.
    std::optional<LoadFailure> loadTables();
    Change apply(const TEventNciParse& event);
    /// The kind of item whose table the notification is for; None for another table.
    static ZoneItemType notifiedType(const TEventNciParse& event);

    /// Replaces the model's rows. Under a folder its subfolders come first, by their order, then its zones by name.
    /// An item whose folder or zone does not exist is left out.
    void loadTree(KeyedTreeModel* model);
    /// Gives the model the rows that loadTree would give it. Only the children of the items that the notifications
    /// since the last loadTree or updateTree concern are made again, unless folders came, went or moved, or two
    /// folders or zones share a key: then it loads the tree. The rows must be as one of the two left them.
    void updateTree(KeyedTreeModel* model);

    bool contains(ZoneItemType type, const QString& key) const { return findByKey(table(type), key); }
    /// A row of type None when there is no such record.
    ZoneRow storedRow(ZoneItemType type, const QString& key) const;
    /// The folders of a parent in their order; an invalid key stands for the top level.
    QVector<ZoneRow> foldersIn(const QVariant& parentKey) const;
    /// Whether a folder on the way from this one up to the root has gone, so that what it holds shows nowhere.
    bool isCutOff(QString folderKey) const;
    bool hasChildren(const ZoneRow& row) const;
    /// The number for a new folder, which goes after the other folders of the parent.
    int nextFolderOrder(const QVariant& parentKey) const;
    /// Whether both items exist, the owner is a new one, and the move makes neither a duplicate nor a folder its own
    /// ancestor. `error` tells the user why a move that would make a duplicate is refused, and is empty otherwise.
    bool allowsMove(ZoneItemType type, const QString& key, const QString& ownerKey, QString* error) const;
    /// Tells the user which of the two has been deleted meanwhile; empty when both exist.
    QString goneInMove(ZoneItemType type, const QString& key, const QString& ownerKey) const;
    /// That an item of this kind has been deleted elsewhere.
    static QString goneMessage(ZoneItemType type);
    /// The same, for a press that stores nothing because of it.
    static QString goneUnsavedMessage(ZoneItemType type)
    {
        return tr("%1 Данные не сохранены.").arg(goneMessage(type));
    }
    /// Whether the row may be saved; `error` tells the user why not.
    bool checkObjectName(const ZoneRow& row, QString* error) const;
    /// What to call one object of a class.
    QString classCaption(const QString& className) const;

private:
    const CMDArray& table(ZoneItemType type) const;
    CMDArray& table(ZoneItemType type) { return const_cast<CMDArray&>(std::as_const(*this).table(type)); }

    bool loadObjectNames();
    void fetchObjectName(MDRData* zoneObject, bool isAnotherObject);
    Change insertRecord(ZoneItemType type, const TEventNciParse& event);
    Change updateRecord(ZoneItemType type, const TEventNciParse& event);
    Change deleteRecord(ZoneItemType type, const QString& key);

    void markParentStale(const ZoneRow& row);
    void countOwnerKey(ZoneItemType type, const MDRData* record, int step);
    bool ownerKeysAreDistinct();
    bool updateChildrenOf(KeyedTreeModel* model, ZoneItemType type, const QString& key,
                          const QSet<QString>& staleItems) const;
    void updateChildren(KeyedTreeModel* model, const QModelIndex& parent, const QSet<QString>& staleItems) const;
    struct ChildRecord
    {
        ZoneItemType type;
        const MDRData* record;
        QString key;
    };
    std::vector<ChildRecord> childRecordsOf(const TabRec* parent) const;
    void updateValues(KeyedTreeModel* model, TabRec* shown, const ChildRecord& child,
                      const QSet<QString>& staleItems) const;
    void loadChildren(KeyedTreeModel* model, TabRec* item, const MDRData* record) const;

    void loadFolders(KeyedTreeModel* model, TabRec* parent, QSet<const MDRData*>& loaded) const;
    void loadZones(KeyedTreeModel* model, TabRec* folder) const;
    void loadZoneObjects(KeyedTreeModel* model, TabRec* zone) const;
    void findRowFields();
    ZoneRow rowOf(ZoneItemType type, const MDRData* record) const;
    ZoneRow loadFolderRow(const MDRData* record) const;
    ZoneRow loadZoneRow(const MDRData* record) const;
    /// A zone key that the record holds byte for byte is taken rather than made again.
    ZoneRow loadZoneObjectRow(const MDRData* record, const QVariant& zoneKey = {}) const;
    QString classCaptionOf(std::string_view className) const;

    bool isWithin(QString folderKey, const QString& subtreeKey) const;
    /// Whether another item has this folder's name under the same parent, this zone's name anywhere,
    /// or this object in the same zone.
    bool hasDuplicate(const ZoneRow& row) const;
    std::vector<MDRData*> namesakesOf(const ZoneRow& row) const;

    CVrkCliMod* m_window;
    CMDArray tblTables;
    CMDArray tblZoneFolder;
    CMDArray tblZone;
    CMDArray tblZoneObject; // with the computed fields of each object's "IdentifiedObject" record

    /// The numbers of the fields that the rows show, found once the tables are loaded, since a search by name
    /// compares names. Each table keeps its fields from then on.
    struct RowFields
    {
        int caption = -1, parentKey = -1, order = -1;                                    // ZoneFolder
        int zoneName = -1, folderKey = -1, comment = -1;                                 // Zone_
        int objectName = -1, exclude = -1, zoneKey = -1, objectKey = -1, className = -1; // ZoneObject
    } m_fields;
    mutable QHash<QString, QString> m_classCaptions;

    /// What the notifications have changed in the tree since it was last loaded or updated.
    struct StaleRows
    {
        bool all = false; // folders came, went or moved, which the tree shows in one rebuild
        bool topLevel = false;
        QSet<QString> folders; // whose subfolders or zones changed
        QSet<QString> zones;   // whose objects changed
        QSet<QString> items;   // inserted or updated, whose rows are to be made again
    } m_stale;

    /// How many folders and zones have each key, case-folded, counted from the first updateTree on. A row's children
    /// can be redone on their own only while no two of these share a key: otherwise an item may show under more
    /// than one row, or under another one, depending on what was loaded before it.
    std::optional<QHash<QString, int>> m_ownerKeys;
    int m_sharedOwnerKeys = 0;
    mutable std::map<std::string, QString, std::less<>> m_captionsByBytes; // spares a text for each object
};
