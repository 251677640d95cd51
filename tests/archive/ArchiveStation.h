#pragma once

#include "OpenEditor.h"
#include "Workstation.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QTreeView>

/// The archive configurator on the demo data, with a model tester on whatever its views show.
class ArchiveStation : public Workstation
{
public:
    explicit ArchiveStation(TestServer& server) : Workstation(server, "ArchEdit") { testModels(); }

    QAbstractItemView* tree() const { return view("treeView"); }
    QAbstractItemView* sheet() const { return view("treeView_2"); }
    QAbstractItemView* flags() const { return view("treeView_F"); }
    QAbstractItemView* formats() const { return view("treeView_Fmt"); }

    bool show(const QString& path)
    {
        const bool clicked = click("treeView", path);
        testModels();
        return clicked;
    }

    QString value(const QString& caption) const { return findRow(sheet()->model(), caption, 1).data().toString(); }
    bool set(const QString& caption, const QString& text) { return edit("treeView_2", caption, text); }

    /// Opens a cell's editor, and gives it or its part of that class.
    template <class Editor>
    Editor* open(QAbstractItemView* in, const QModelIndex& cell)
    {
        click(in, cell);
        if (!openEditor(in))
            press(Qt::Key_F2);
        QWidget* editor = openEditor(in);
        if (!editor)
            qFatal("the cell has no editor");
        return qobject_cast<Editor*>(editor) ? qobject_cast<Editor*>(editor) : editor->findChild<Editor*>();
    }

    /// Picks an entry from a cell's drop-down list.
    void choose(QAbstractItemView* in, const QModelIndex& cell, const QString& start)
    {
        pick(open<QComboBox>(in, cell), start);
    }
    /// The same in an editor that is open.
    void pick(QComboBox* combo, const QString& start)
    {
        combo->showPopup();
        combo->view()->setCurrentIndex(combo->model()->index(combo->findText(start, Qt::MatchStartsWith), 0));
        QTest::keyClick(combo->view(), Qt::Key_Return);
        settle();
    }
    void choose(const QString& caption, const QString& entry)
    {
        choose(sheet(), findRow(sheet()->model(), caption, 1), entry);
    }

    void paste(const QString& caption, const QString& text)
    {
        QGuiApplication::clipboard()->setText(text);
        click("treeView_2", caption, 1);
        contextMenu(sheet(), "Вставить");
    }

    /// Whether Save, Cancel and the host's edit flag are on; they must agree.
    bool pending() const
    {
        const bool edited = window()->isEdit();
        if (action("saveAct")->isEnabled() != edited || action("cancelAct")->isEnabled() != edited)
            qFatal("Save, Cancel and the edit flag disagree");
        return edited;
    }

    QString told() { return modals().takeMessages().join('|'); }
    QString takeWrites() { return std::exchange(line.requests, {}).filter("SqlUpdate").join(',').remove("SqlUpdate "); }

    void testModels()
    {
        for (const QAbstractItemView* each : {tree(), sheet(), flags(), formats()}) {
            if (QAbstractItemModel* model = each->model(); model && !model->findChild<QAbstractItemModelTester*>())
                new QAbstractItemModelTester(model, model);
        }
    }
};
