#pragma once

#include "OpenEditor.h"
#include "Workstation.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QMimeData>
#include <QTreeView>

constexpr char zonesData[] = R"(
    INSERT INTO Tables VALUES ('t1', 'Line', 'Линии', 'SingularCaption=Линия'), ('t2', 'Bus', 'Шины', NULL);
    INSERT INTO IdentifiedObject VALUES ('o1', 'Line', 'Л-1', NULL), ('o2', 'Bus', 'Ш-2', NULL),
        ('o3', 'Breaker', 'В-3', NULL);
    INSERT INTO ZoneFolder VALUES ('south', 'Юг', NULL, 2000), ('north', 'Север', NULL, 1000),
        ('west', 'Запад', NULL, 3000), ('town', 'Город', 'north', 1000);
    INSERT INTO Zone_ VALUES ('b', 'Бор', NULL, 'north'), ('a', 'Аул', 'горы', 'north'), ('c', 'Порт', NULL, 'south');
    INSERT INTO ZoneObject VALUES ('m2', 'a', 'o2', 1), ('m1', 'a', 'o1', 0), ('m3', 'c', 'o1', 0);
)";
constexpr char zonesTree[] = "Север[Город,Аул[Л-1,Ш-2],Бор],Юг[Порт[Л-1]],Запад";

/// A change of another workstation: no values for a deletion.
struct Elsewhere
{
    const char* table;
    const char* key;
    QVariantMap values;

    bool makeIn(TestServer& server) const
    {
        return values.isEmpty() ? server.remove(table, key) : server.update(table, key, values);
    }
};

/// A started zones window whose models are watched by Qt's model tester.
class ZonesWindow : public Workstation
{
public:
    explicit ZonesWindow(TestServer& server) : Workstation(server, "CfgZones")
    {
        for (const char* name : {"tvTree", "tvProp"})
            new QAbstractItemModelTester(view(name)->model(), view(name)->model());
    }

    QTreeView* treeView() const { return child<QTreeView>("tvTree"); }
    QModelIndex row(const QString& path) const { return findRow(treeView()->model(), path); }
    QString tree() const { return treeText(treeView()); }
    QString current() const { return currentPath(treeView()); }
    QString sheet() const { return tableText(view("tvProp")); }
    bool isPending() const { return window()->hasUnsavedEdits(); }
    int writes() const { return line.requests.filter("SqlUpdate").size(); }

    bool select(const QString& path) { return click("tvTree", path); }
    /// Leaves the editor open.
    bool typeInto(const QString& property, const QString& text) { return click("tvProp", property, 1) && type(text); }

    /// Without the "act" of their names.
    QString enabledActions() const
    {
        QStringList names;
        for (const QAction* action : window()->findChildren<QAction*>(QRegularExpression("^act"))) {
            if (action->isEnabled())
                names.append(action->objectName().mid(3));
        }
        return names.join(' ');
    }

    /// The pop-up's text, after dismissing it.
    QString takePopUp()
    {
        const QString text = popUpText();
        answerPopUp(QDialogButtonBox::Ok);
        return text;
    }

    /// One click on the "..." button, where it is painted.
    void openPicker()
    {
        QAbstractItemView* sheet = view("tvProp");
        const QRect cell = sheet->visualRect(findRow(sheet->model(), "Объект", 1));
        QTest::mouseClick(sheet->viewport(), Qt::LeftButton, {}, {cell.right() - 5, cell.center().y()});
        settle();
    }

    /// Searches in the open picker and takes the first hit.
    void pick(const QString& text)
    {
        typeText(child<QWidget>("objectSearch"), text);
        QTest::keyClick(child<QWidget>("objectSearch"), Qt::Key_Return);
        settle();
    }

    /// Drops one row onto another, allowed or not, and tells whether the model had allowed it.
    bool drag(const QString& path, const QString& targetPath, int betweenRows = -1)
    {
        QAbstractItemModel* model = treeView()->model();
        const std::unique_ptr<QMimeData> mime(model->mimeData({row(path)}));
        const bool allowed = model->canDropMimeData(mime.get(), Qt::MoveAction, betweenRows, -1, row(targetPath));
        model->dropMimeData(mime.get(), Qt::MoveAction, betweenRows, -1, row(targetPath));
        settle();
        return allowed;
    }
};
