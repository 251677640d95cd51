#pragma once

#include "Workstation.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QCheckBox>
#include <QTableView>
#include <QTreeView>

/// An answer for the calculation picker: clicks the row of a function, and then OK.
inline std::function<void(QDialog*)> pickCalculation(const QString& function)
{
    return [function](QDialog* picker) {
        if (auto* table = picker->findChild<QTableView*>()) {
            const QPoint cell = table->visualRect(findRow(table->model(), function)).center();
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell);
        }
        picker->accept();
    };
}

/// The calculations window, with a model tester on the tree and on each sheet.
class CalcStation : public Workstation
{
public:
    explicit CalcStation(TestServer& server) : Workstation(server, "PeriodicCalc") { watchModel(tree); }

    bool select(const QString& path)
    {
        const bool clicked = click("treeView", path);
        watchModel(sheet);
        return clicked;
    }

    bool set(const QString& caption, const QString& text) { return edit("treeView_2", caption, text); }
    QString value(const QString& caption) const { return findRow(sheet->model(), caption, 1).data().toString(); }
    QStringList writes() const { return line.requests.filter("SqlUpdate"); }

    void clickUseFlag()
    {
        QTest::mouseClick(useFlag, Qt::LeftButton, {}, {6, useFlag->height() / 2});
        settle();
    }

    /// Save, Cancel and the host's edit flag, which must agree.
    bool isEdited() const
    {
        const bool edited = window()->isEdit();
        if (action("saveAct")->isEnabled() != edited || action("cancelAct")->isEnabled() != edited)
            QTest::qFail("Save, Cancel and the edit flag disagree", __FILE__, __LINE__);
        return edited;
    }

    QTreeView* const tree = child<QTreeView>("treeView");
    QTreeView* const sheet = child<QTreeView>("treeView_2");
    QCheckBox* const useFlag = child<QCheckBox>("checkBox");

private:
    static void watchModel(const QTreeView* view)
    {
        if (view->model())
            new QAbstractItemModelTester(view->model(), view->model());
    }
};
