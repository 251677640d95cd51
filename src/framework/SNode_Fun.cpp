/*
 * Builds the rows of a tree and parses enumeration descriptions. A NodeSTab links itself into its
 * parent when made and unlinks itself when deleted, taking its whole subtree along. The
 * enumeration lookups all start from enumItems, which parses the description afresh at each call,
 * so nothing has to be kept in step with a changed text.
 */
#include "SNode_Fun.h"

#include "RecordFields.h"
#include "RowPlace.h"

#include <algorithm>
#include <utility>

namespace {

constexpr char enumMarker[] = "ENUM";

struct EnumItem
{
    QString key;
    QString value;
};

QVector<EnumItem> enumItems(const QString& description)
{
    // "ENUM = 0=Нет, 1=Да" leaves "= 0=Нет, 1=Да" here, and the loop makes the items " 0"/"Нет"
    // and " 1"/"Да". The blanks stay in, so comparisons have to trim.
    QString list = description.section(enumMarker, 1).trimmed();
    if (!list.startsWith('='))
        return {};
    QVector<EnumItem> items;
    for (const QString& item : list.remove(0, 1).remove('"').split(',')) {
        if (item.contains('='))
            items.append({item.section('=', 0, 0), item.section('=', 1)});
    }
    return items;
}

const EnumItem* itemOfKey(const QVector<EnumItem>& items, const QString& key)
{
    const auto found = std::find_if(items.begin(), items.end(), [&](const EnumItem& item) {
        return item.key.trimmed().toLower() == key.trimmed().toLower();
    });
    return found == items.end() ? nullptr : &*found;
}

} // namespace

NodeSTab::NodeSTab(NodeSTab* parent, void* data, int kind) : parentNode(parent), nodeData(data), nodeKind(kind)
{
    if (!parent)
        return;
    m_lastKnownRow = parent->childNodes.size();
    parent->childNodes.append(this);
}

NodeSTab::~NodeSTab()
{
    if (parentNode)
        parentNode->childNodes.removeOne(this);
    // The list is emptied first because each child's destructor removes itself from it, which
    // would alter the list while qDeleteAll walks through it.
    qDeleteAll(std::exchange(childNodes, {}));
}

bool NodeSTab::IsEnums() const
{
    return paramText.contains(enumMarker);
}

int NodeSTab::row() const
{
    return parentNode ? placeAmong(parentNode->childNodes, this) : -1;
}

void SetPropsField2Node(CModelTable* fields, MDRData* record, NodeSTab* node)
{
    const MDRField* field = MDRFldByName(fields->array.arrayHandle, "param");
    if (field && field->name == "param" && !isNull(record, field->number))
        node->paramText = textOf(record, field->number);
}

QString GetEnumValue(QString key, QString description)
{
    // Kept in a local because itemOfKey returns a pointer into it.
    const QVector<EnumItem> items = enumItems(description);
    const EnumItem* item = itemOfKey(items, key);
    return item ? item->value.trimmed() : QString();
}

bool IsEnumKey(const QString& key, const QString& description)
{
    return itemOfKey(enumItems(description), key);
}

QString GetEnumKey(QString value, QString description)
{
    for (const EnumItem& item : enumItems(description)) {
        // Unlike keys, values must match in letter case. The first of several equal ones wins.
        if (item.value.trimmed() == value.trimmed())
            return item.key.trimmed();
    }
    return {};
}

QString GetValueList(QString description)
{
    QString list;
    for (const EnumItem& item : enumItems(description))
        list += item.value + ';';
    return list;
}
