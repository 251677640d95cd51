#include "VrkTabGroup_Lite.h"

#include <QLayout>
#include <QTreeView>

void VrkTabGroup_Lite::BindVBoxlLayout(QLayout* layout)
{
    for (int i = 0; i < layout->count(); ++i) {
        QWidget* widget = layout->itemAt(i)->widget();
        if (auto* tree = qobject_cast<QTreeView*>(widget))
            m_view = tree;
        else
            widget->hide();
    }
    m_delegate.attachTo(m_view, &m_model);
    m_view->setSortingEnabled(true);

    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &VrkTabGroup_Lite::currentRowChanged);
    connect(&m_delegate, &FieldDelegate::typingChanged, this, &VrkTabGroup_Lite::typingChanged);
    connect(&m_model, &RecordTableModel::edited, this, &VrkTabGroup_Lite::signIsChanged1);
    connect(&m_model, &RecordTableModel::modelReset, this, &VrkTabGroup_Lite::rowCountChanged);
    connect(&m_model, &RecordTableModel::rowsInserted, this, &VrkTabGroup_Lite::rowCountChanged);
    connect(&m_model, &RecordTableModel::rowsRemoved, this, &VrkTabGroup_Lite::rowCountChanged);
}

void VrkTabGroup_Lite::Initialization(const CMDArray* array, const QVector<RecordColumn>& columns)
{
    m_model.setColumns(array, columns);
}

bool VrkTabGroup_Lite::LoadData(MDList records, const QByteArray& sortField)
{
    if (m_model.columnCount() == 0)
        return false;
    m_view->sortByColumn(qMax(0, m_model.columnOf(sortField)), Qt::AscendingOrder);
    m_model.load(std::move(records.records));
    ensureCurrentRow();
    return true;
}

void VrkTabGroup_Lite::setColumnWidth(const QByteArray& field, int width)
{
    if (hasColumn(field))
        m_view->setColumnWidth(m_model.columnOf(field), width);
}

QModelIndex VrkTabGroup_Lite::GetModelIndexByKeyLink(const QString& key) const
{
    return m_model.indexOf(m_model.recordWithKey(key));
}

const MDRData* VrkTabGroup_Lite::currentRecord() const
{
    return m_model.recordAt(m_view->currentIndex());
}

void VrkTabGroup_Lite::setCurrentKey(const QString& key)
{
    setCurrentRow(GetModelIndexByKeyLink(key));
}

void VrkTabGroup_Lite::setCurrentRow(const QModelIndex& row)
{
    const QModelIndex cell = row.siblingAtColumn(qMax(0, m_view->currentIndex().column()));
    if (cell.isValid())
        m_view->selectionModel()->setCurrentIndex(cell,
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

bool VrkTabGroup_Lite::isTyping() const
{
    return FieldDelegate::isTyping(m_view);
}

void VrkTabGroup_Lite::InsertRecTable(const QString& key)
{
    if (MDRData* record = m_model.recordWithKey(key); record && m_model.columnCount() > 0) {
        m_model.place(record);
        ensureCurrentRow();
    }
}

void VrkTabGroup_Lite::ensureCurrentRow()
{
    if (!currentRecord())
        setCurrentRow(m_model.index(0, 0));
}
