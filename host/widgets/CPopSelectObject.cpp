/*
 * Shows the objects of an ObjectListModel under a search line and hands out the selected rows.
 * loadList reads the model and goes through SetFocusedObject, which drops the search and selects
 * the remembered key; typing goes through applySearch. Both end in select and updateState, which
 * enable the apply button only while a row is selected.
 */
#include "CPopSelectObject.h"

#include "ObjectListModel.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

namespace {

constexpr int nameColumnWidth = 340;

} // namespace

CPopSelectObject::CPopSelectObject(QWidget* parent, CVrkCliSes* session)
    : CPopSelectObject(parent, session, new QWidget)
{}

// The base needs its list widget before any member here exists, so the public constructor makes an
// empty page for both, and the body fills it.
CPopSelectObject::CPopSelectObject(QWidget* parent, CVrkCliSes* session, QWidget* page)
    : CPopPicker(parent, 0, page),
      m_session(session),
      m_objects(new ObjectListModel(this)),
      m_search(new QLineEdit),
      m_list(new QTreeView),
      m_status(new QLabel)
{
    setWindowTitle(tr("Выбор объекта"));
    closeOnEscape = true;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins({});
    layout->addWidget(m_search);
    layout->addWidget(m_list);
    layout->addWidget(m_status);

    m_status->setObjectName("objectStatus");
    m_search->setObjectName("objectSearch");
    m_search->setPlaceholderText(tr("Поиск по наименованию или классу"));
    m_search->setClearButtonEnabled(true);
    connect(m_search, &QLineEdit::textChanged, this, &CPopSelectObject::applySearch);
    arrangeList();
}

void CPopSelectObject::SetFocusedObject(const QString& key, const QString& /*className*/)
{
    m_focusedKey = key;
    m_search->clear();
    // Clearing the search runs applySearch only if it held text, so the row is selected here in
    // either case.
    select(m_objects->indexOfKey(key));
}

void CPopSelectObject::GetSelectedValuesWithCl(QStringList* keys, QStringList* names, QStringList* classes) const
{
    *keys = *names = *classes = QStringList();
    for (const QModelIndex& row : m_list->selectionModel()->selectedRows()) {
        const ObjectListModel::Object& object = m_objects->objectAt(row);
        keys->append(object.key);
        names->append(object.name);
        classes->append(object.className);
    }
}

void CPopSelectObject::loadList()
{
    m_loaded = m_objects->load(m_session);
    SetFocusedObject(m_focusedKey, {});
    m_search->setFocus();
}

// The keys that the search line has no use for work on the list.
void CPopSelectObject::keyPressEvent(QKeyEvent* event)
{
    const int step = event->key() == Qt::Key_Down ? 1 : event->key() == Qt::Key_Up ? -1 : 0;
    // Without a current row its number is -1: Down leads to row 0, Up to the invalid -2, which
    // leaves the key to the base class.
    const QModelIndex neighbour = m_objects->index(m_list->currentIndex().row() + step, 0);
    // A click on a disabled button does nothing, so Enter cannot report an empty choice.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        m_ApplyButton->click();
    else if (step != 0 && neighbour.isValid())
        m_list->setCurrentIndex(neighbour);
    else
        CPopPicker::keyPressEvent(event);
}

void CPopSelectObject::arrangeList()
{
    m_list->setObjectName("objectList");
    m_list->setModel(m_objects);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAlternatingRowColors(true);
    m_list->setColumnWidth(ObjectListModel::NameColumn, nameColumnWidth);
    connect(m_list, &QTreeView::doubleClicked, m_ApplyButton, &QPushButton::click);
    // setModel replaces the selection model, so this connection must come after it.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, &CPopSelectObject::updateState);
}

void CPopSelectObject::applySearch()
{
    m_objects->setFilter(m_search->text());
    // A search selects its first hit, ready for Enter; without hits the index is invalid. An
    // emptied search returns to the remembered object.
    select(m_search->text().isEmpty() ? m_objects->indexOfKey(m_focusedKey) : m_objects->index(0, 0));
}

void CPopSelectObject::select(const QModelIndex& row)
{
    m_list->setCurrentIndex(row);
    m_list->scrollTo(row, QAbstractItemView::PositionAtCenter);
    // Called outright because the number of rows can change without a selectionChanged signal.
    updateState();
}

void CPopSelectObject::updateState()
{
    m_ApplyButton->setEnabled(m_list->selectionModel()->hasSelection());
    m_status->setText(m_loaded ? tr("Объектов: %1").arg(m_objects->rowCount())
                               : tr("Не удалось загрузить список объектов."));
}
