#pragma once

#include "CPopPicker.h"

class CVrkCliSes;
class ObjectListModel;
class QLabel;
class QLineEdit;
class QTreeView;

/// Picks objects of the server's model, which it lists by name and class and reads afresh each time it opens.
class CPopSelectObject : public CPopPicker
{
    Q_OBJECT

public:
    enum ObjectType : int { IdentifiedObjects = 1 };
    enum ViewMode : int { ListView = 0 };
    enum SelectionType : int { SelectOne = 1 };

    CPopSelectObject(QWidget* parent, CVrkCliSes* session);

    /// This host has one kind of picker, and none of the filters that the six texts stand for.
    void Init(ObjectType, ViewMode, SelectionType, const QString&, const QString&, const QString&, const QString&,
              const QString&, const QString&)
    {}
    /// The object to open at; the key alone identifies it.
    void SetFocusedObject(const QString& key, const QString& className);
    /// Fills three lists of equal length.
    void GetSelectedValuesWithCl(QStringList* keys, QStringList* names, QStringList* classes) const;

signals:
    void objectSelected();

protected:
    void loadList() override;
    void applyChoice() override { emit objectSelected(); }
    void keyPressEvent(QKeyEvent* event) override;

private:
    CPopSelectObject(QWidget* parent, CVrkCliSes* session, QWidget* page);

    void arrangeList();
    void applySearch();
    void select(const QModelIndex& row);
    void updateState();

    CVrkCliSes* m_session;
    ObjectListModel* m_objects;
    QLineEdit* m_search;
    QTreeView* m_list;
    QLabel* m_status;
    QString m_focusedKey;
    bool m_loaded = false;
};
