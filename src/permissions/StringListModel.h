#pragma once

#include <QAbstractListModel>

/// One list of allowed addresses. Entries are added and removed whole, never edited in the view.
class StringListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    void initData(const QStringList& list);
    void append(const QString& entry);
    /// Does nothing for a row outside the list.
    void remove(int row);
    void removeAll();

    const QStringList& entries() const { return m_List; }
    /// Since the last initData.
    bool isChanged() const { return m_Changed; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    bool m_Changed = false;
    QStringList m_List;
};
