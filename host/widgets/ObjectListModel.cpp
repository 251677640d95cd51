/*
 * Fetches two server tables in one request, joins them into a list of plain objects, and shows the
 * part of it that matches a filter as a two-column table. The path of a load is loadTables(),
 * read(), showMatching(); a new filter runs only the last of these. The shown rows are pointers
 * into m_objects, so that list may change only within a model reset that also rebuilds m_shown.
 */
#include "ObjectListModel.h"

#include "CLiteModel.h"
#include "RecordFields.h"
#include "ServerReply.h"

#include <algorithm>

namespace {

constexpr char objectTable[] = "IdentifiedObject";
constexpr char classTable[] = "Tables";

// Requires both tables to be in the reply, which lets load() use GetTableByName() without a check
// for null.
bool loadTables(CVrkCliSes* session, CLiteModel& tables)
{
    const ServerReply reply(session, "LiteModel", TableQuery{{objectTable, classTable}, {}}.pack());
    const QByteArray payload = reply.payload();
    return reply.succeeded() && tables.LoadFromBuff(payload.constData(), payload.size()) &&
           tables.GetTableByName(objectTable) && tables.GetTableByName(classTable);
}

QHash<QString, QString> classCaptions(const CMDArray& classes)
{
    QHash<QString, QString> captions;
    for (const MDRData* record : allRecords(classes)) {
        // A class without a caption is left out, so the lookup in read() falls back to the class
        // name.
        if (const QString caption = textOf(record, "nameLoc"); !caption.isEmpty())
            captions.insert(textOf(record, "nameLat"), caption);
    }
    return captions;
}

bool matches(const ObjectListModel::Object& object, const QStringList& words)
{
    // The words may be found in different fields: one in the name, another in the class. No words
    // at all match every object.
    return std::all_of(words.begin(), words.end(), [&](const QString& word) {
        return object.name.contains(word, Qt::CaseInsensitive) ||
               object.classCaption.contains(word, Qt::CaseInsensitive);
    });
}

} // namespace

int ObjectListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_shown.size());
}

QVariant ObjectListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    return index.column() == NameColumn ? objectAt(index).name : objectAt(index).classCaption;
}

QVariant ObjectListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == NameColumn ? tr("Наименование") : tr("Класс");
}

bool ObjectListModel::load(CVrkCliSes* session)
{
    CLiteModel tables;
    const bool loaded = loadTables(session, tables);
    beginResetModel();
    // From here until showMatching() the pointers in m_shown dangle. The open reset keeps views
    // from reading them.
    m_objects.clear();
    if (loaded)
        m_objects = read(tables.GetTableByName(objectTable)->array, tables.GetTableByName(classTable)->array);
    showMatching({});
    endResetModel();
    return loaded;
}

void ObjectListModel::setFilter(const QString& text)
{
    beginResetModel();
    showMatching(text.split(' ', Qt::SkipEmptyParts));
    endResetModel();
}

QModelIndex ObjectListModel::indexOfKey(const QString& key) const
{
    // Looks only among the shown rows, so an object that the filter hides gives an invalid index.
    const auto found = std::find_if(m_shown.begin(), m_shown.end(), [&](auto object) { return object->key == key; });
    return found == m_shown.end() ? QModelIndex() : index(static_cast<int>(found - m_shown.begin()), NameColumn);
}

std::vector<ObjectListModel::Object> ObjectListModel::read(CMDArray& objects, const CMDArray& classes)
{
    const QHash<QString, QString> captions = classCaptions(classes);
    // Keys are numbered from 0, so the count before KeyAdd() is the number of the key added next:
    // with two keys present, the new one is 2.
    const int byName = MDAKeyCount(objects.arrayHandle);
    objects.KeyAdd("name_", KeyIgnoreCase);
    std::vector<Object> list;
    for (const MDRData* record : allRecords(objects, byName)) {
        const QString className = textOf(record, "ClassName");
        list.push_back({keyOf(record), textOf(record, "name_"), className, captions.value(className, className)});
    }
    return list;
}

void ObjectListModel::showMatching(const QStringList& words)
{
    m_shown.clear();
    for (const Object& object : m_objects) {
        if (matches(object, words))
            m_shown.push_back(&object);
    }
}
