#include "OrgTreeLoader.h"

// The folders of all the departments share these columns until one of them changes.
OrgTreeLoader::OrgTreeLoader(OrgTreeModel* model, const OrgTables& tables) : m_model(model), m_tables(tables)
{
    for (const OrgItemType contents : departmentFolders) {
        m_folderValues[folderRowOf(contents)] = {folderNameOf(contents), QVariant(),
                                                 static_cast<int>(OrgItemType::Folder)};
    }
}

bool isWithinRow(const QModelIndex& index, const QModelIndex& top)
{
    return index.isValid() && (index.siblingAtColumn(0) == top || isWithinRow(index.parent(), top));
}

void OrgTreeLoader::loadOrgUpperLevel()
{
    m_treeFieldNumbers.emplace();
    m_model->rebuild([this](TabRec* root) { loadRows(root, {}, OrgItemType::Organization); });
    m_treeFieldNumbers.reset();
}

// A record of an empty key gets no row, since no notification could find it by its key.
std::optional<OrgTreeLoader::Place> OrgTreeLoader::placeOf(OrgItemType kind, const MDRData* record) const
{
    const QVariant parentKey = variantOf(record, parentFieldOf(kind));
    const bool isShown = record && !keyOf(record).isEmpty();
    const std::optional<QModelIndex> parent = isShown ? parentRowOf(kind, parentKey) : std::nullopt;
    if (!parent || isWithinRow(*parent, m_model->rowOf({kind, keyOf(record)})))
        return std::nullopt;
    const std::vector<MDRData*> siblings = m_tables.childrenOf(parentKey, kind);
    const auto found = std::find(siblings.begin(), siblings.end(), record);
    if (found == siblings.end())
        return std::nullopt;
    // Counting records would give a wrong row number while an unsaved row stands among them. A sibling of an empty
    // key has no row to stand behind.
    QModelIndex previous;
    for (auto sibling = found; sibling != siblings.begin() && !previous.isValid();)
        previous = m_model->rowOf({kind, keyOf(*--sibling)});
    return Place{*parent, previous};
}

void OrgTreeLoader::insertRow(OrgItemType kind, const MDRData* record, const Place& place)
{
    m_model->insertItem(place.parent, rowNumberAt(place, kind), orgRowValues(kind, record),
                        [&](TabRec* item) { loadSubtree(item, kind); });
}

void OrgTreeLoader::moveRow(const QModelIndex& row, const Place& place)
{
    const int target = rowNumberAt(place, m_model->kindOf(row));
    if (row.parent() == place.parent)
        m_model->moveSiblingItem(row.row(), target > row.row() ? target - 1 : target, place.parent);
    else
        m_model->moveItem(row.row(), target, row.parent(), place.parent);
}

void OrgTreeLoader::addFolders(const QModelIndex& department)
{
    const QString key = m_model->getItemKeyLink(department);
    for (const OrgItemType contents : departmentFolders) {
        m_model->insertItem(department, folderRowOf(contents), m_folderValues[folderRowOf(contents)],
                            [&](TabRec* folder) { loadRows(folder, key, contents); });
    }
}

void OrgTreeLoader::loadRows(TabRec* parent, const QVariant& parentKey, OrgItemType kind)
{
    const std::vector<MDRData*> records = m_tables.childrenOf(parentKey, kind);
    if (records.empty())
        return;
    std::vector<int> fields = fieldNumbersOf(kind, records.front());
    // Each record names exactly this parent, so the rows share its key, where each would otherwise hold a copy.
    const auto parentPlace = std::find_if(orgFieldsOf(kind).begin(), orgFieldsOf(kind).end(),
                                          [](const OrgField& field) { return field.column == OrgColumn::ParentKey; });
    fields[parentPlace - orgFieldsOf(kind).begin()] = -1;
    for (const MDRData* record : records) {
        QVector<QVariant> values = orgRowValues(kind, record, fields);
        if (values[KeyColumn].toString().isEmpty())
            continue; // see placeOf
        values[OrgColumn::ParentKey] = parentKey;
        loadSubtree(m_model->appendItem(parent, std::move(values)), kind);
    }
}

std::vector<int> OrgTreeLoader::fieldNumbersOf(OrgItemType kind, const MDRData* record)
{
    if (!m_treeFieldNumbers)
        return orgFieldNumbers(kind, record);
    // The records of a table share its structure, so the whole tree needs each kind's fields found once.
    auto [place, isNew] = m_treeFieldNumbers->try_emplace(kind);
    if (isNew)
        place->second = orgFieldNumbers(kind, record);
    return place->second;
}

void OrgTreeLoader::loadSubtree(TabRec* item, OrgItemType kind)
{
    const QVariant key = item->data(KeyColumn);
    if (kind == OrgItemType::Organization) {
        loadRows(item, key, OrgItemType::Organization);
        loadRows(item, key, OrgItemType::Department);
    } else if (kind == OrgItemType::Department) {
        for (const OrgItemType contents : departmentFolders)
            loadRows(m_model->appendItem(item, m_folderValues[folderRowOf(contents)]), key, contents);
    }
}

// An invalid index is the top level.
std::optional<QModelIndex> OrgTreeLoader::parentRowOf(OrgItemType kind, const QVariant& parentKey) const
{
    if (kind == OrgItemType::Organization && !parentKey.isValid())
        return QModelIndex();
    const bool inOrganization = kind == OrgItemType::Organization || kind == OrgItemType::Department;
    const QModelIndex owner =
        m_model->rowOf({inOrganization ? OrgItemType::Organization : OrgItemType::Department, parentKey.toString()});
    if (inOrganization)
        return owner.isValid() ? std::optional(owner) : std::nullopt;
    // A department that is not stored yet has no folders.
    const QModelIndex folder = owner.isValid() ? m_model->index(folderRowOf(kind), 0, owner) : QModelIndex();
    return folder.isValid() ? std::optional(folder) : std::nullopt;
}

int OrgTreeLoader::rowNumberAt(const Place& place, OrgItemType kind) const
{
    if (place.previous.isValid())
        return place.previous.row() + 1;
    return kind == OrgItemType::Department ? m_model->getChildOrgCount(place.parent) : 0;
}
