#pragma once

#include <QAbstractTableModel>

#include <vector>

class CMDArray;
class CVrkCliSes;

/// The server's "IdentifiedObject" records in the order of their names, narrowed by a search text.
class ObjectListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column : int { NameColumn, ClassColumn, ColumnCount };

    struct Object
    {
        QString key;
        QString name;
        QString className;
        QString classCaption;
    };

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : ColumnCount; }
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    /// Shows all the objects that the server has now; a failure leaves none.
    bool load(CVrkCliSes* session);
    /// Shows the objects that have every word of the text in their name or class, in any letter case.
    void setFilter(const QString& text);

    const Object& objectAt(const QModelIndex& index) const { return *m_shown[index.row()]; }
    QModelIndex indexOfKey(const QString& key) const;

private:
    static std::vector<Object> read(CMDArray& objects, const CMDArray& classes);
    void showMatching(const QStringList& words);

    std::vector<Object> m_objects;
    std::vector<const Object*> m_shown;
};
