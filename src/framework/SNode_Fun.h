#pragma once

#include "CLiteModel.h"

#include <QObject>
#include <QVariant>

/// One row of the archive and calculation models. It owns its children, but not what it shows.
class NodeSTab : public QObject
{
    Q_OBJECT

public:
    /// Becomes the last child of `parent`.
    NodeSTab(NodeSTab* parent, void* data, int kind);
    /// Leaves its parent's list and deletes its children.
    ~NodeSTab() override;

    bool IsEnums() const;
    /// Its place among its parent's children, or -1.
    int row() const;
    /// For the kinds of row that show a record.
    MDRData* record() const { return static_cast<MDRData*>(nodeData); }

    NodeSTab* parentNode;
    QList<NodeSTab*> childNodes;
    void* nodeData;
    int nodeKind;
    QString paramText;
    QMap<QString, QVariant> props;

private:
    template <class Row>
    friend int placeAmong(const QList<Row*>& siblings, const Row* row);

    mutable int m_lastKnownRow = 0;
};

/// Takes the node's parameter text from "param" of a record of the table "Fields".
void SetPropsField2Node(CModelTable* fields, MDRData* record, NodeSTab* node);

// An enumeration description pairs stored keys with shown values, as in "ENUM = 0=Нет, 1=Да".
// These give an empty text when nothing matches.

/// Keys are compared without regard to letter case.
QString GetEnumValue(QString key, QString description);
QString GetEnumKey(QString value, QString description);
/// Whether an item has that key, compared as GetEnumValue compares it.
bool IsEnumKey(const QString& key, const QString& description);
/// The values, untrimmed, each followed by ";".
QString GetValueList(QString description);
