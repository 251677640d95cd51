#include "ZonesTreeDialog.h"

#include "CVrkCliMod.h"
#include "CVrkTools.h"
#include "RecordFields.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace {

constexpr int ZoneKeyRole = Qt::UserRole; // folders have none
constexpr int fontPoints = 12;

/// Records by the key of their folder; the top level has an empty one.
using ByFolder = QHash<QString, std::vector<MDRData*>>;

ByFolder groupByFolder(CModelTable* table, const char* folderField, const char* order)
{
    ByFolder groups;
    if (!table || table->array.KeyAdd(order, KeyIgnoreCase) != MD_OK)
        return groups;
    for (MDRData* record : allRecords(table->array, MDAKeyCount(table->array.arrayHandle) - 1))
        groups[textOf(record, folderField)].push_back(record);
    return groups;
}

// Each group is taken out as it is shown, so no folder can lead back to itself.
void addContents(QTreeWidgetItem* parent, const QString& folderKey, ByFolder& folders, ByFolder& zones)
{
    for (const MDRData* folder : folders.take(folderKey)) {
        auto* item = new QTreeWidgetItem(parent, {textOf(folder, "caption")});
        item->setIcon(0, CVrkCliMod::icon("folder.png"));
        addContents(item, keyOf(folder), folders, zones);
    }
    for (const MDRData* zone : zones.take(folderKey)) {
        auto* item = new QTreeWidgetItem(parent, {textOf(zone, "name_")});
        item->setData(0, ZoneKeyRole, keyOf(zone));
    }
}

void addZones(QTreeWidget* tree, const CLiteModel& model)
{
    ByFolder folders = groupByFolder(model.GetTableByName("ZoneFolder"), "ParentKey", "order_;caption");
    ByFolder zones = groupByFolder(model.GetTableByName("Zone_"), "FolderKey", "name_");
    addContents(tree->invisibleRootItem(), {}, folders, zones);
}

} // namespace

ZonesTreeWidget::ZonesTreeWidget(QWidget* parent) : QWidget(parent), m_error(new QLabel), m_tree(new QTreeWidget)
{
    m_error->setObjectName("zonesError");
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);

    QFont font = m_tree->font();
    font.setPointSize(fontPoints);
    m_tree->setFont(font);
    m_tree->setObjectName("zonesTree");
    m_tree->setHeaderHidden(true);
    m_tree->setUniformRowHeights(true);
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &ZonesTreeWidget::takeSelection);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(m_error);
    layout->addWidget(m_tree);
}

void ZonesTreeWidget::reload()
{
    const QString chosenKey = m_selected.value(0).key;
    m_tree->clear();
    CToolLiteModel tool(m_module);
    tool.tables = QStringList{"ZoneFolder", "Zone_"};
    if (tool.Perform(false))
        addZones(m_tree, *tool.model());
    m_error->setText(tr("Не удалось загрузить зоны. %1").arg(tool.errorText()));
    m_error->setHidden(tool.state() == CToolLiteModel::Done);
    selectZone(chosenKey);
    takeSelection();
}

void ZonesTreeWidget::selectZone(const QString& key)
{
    for (QTreeWidgetItemIterator item(m_tree); *item && !key.isEmpty(); ++item) {
        if ((*item)->data(0, ZoneKeyRole) == key) {
            m_tree->setCurrentItem(*item);
            return m_tree->scrollToItem(*item);
        }
    }
}

void ZonesTreeWidget::takeSelection()
{
    m_selected.clear();
    for (const QTreeWidgetItem* item : m_tree->selectedItems()) {
        if (const QVariant key = item->data(0, ZoneKeyRole); key.isValid())
            m_selected.append({key.toString(), item->text(0)});
    }
    emit choiceChanged();
}

ZonesTreeDialog::ZonesTreeDialog(QWidget* parent, int popupId, ZonesTreeWidget* widget)
    : CPopPicker(parent, popupId, widget),
      m_widget(widget)
{
    setWindowTitle(tr("Выбор зоны ответственности"));
    connect(widget, &ZonesTreeWidget::choiceChanged, this,
            [this] { m_ApplyButton->setEnabled(!m_widget->selectedZones().isEmpty()); });
}
