/*
 * Drives the property sheet's editors with simulated keys and choices, and checks which values
 * they report. The first five tests build a small sheet of one category and one editor row, with
 * the real model, delegate and view but no server, and compare the list of changes the model
 * signals or count the delegate's Return signals. The last test opens the object picker in a whole
 * window on a test server, first with its requests failing and then restored.
 */
#include "ZonesWindow.h"

#include "CPopSelectObject.h"
#include "PasspDelegate.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QSpinBox>

namespace {

/// A sheet with one editor row, named "row".
struct Sheet
{
    explicit Sheet(MyEditorType editor, bool readOnly = false)
    {
        model.AddCategoryRow("category", "Свойства", {});
        // The category at index (0, 0) is the parent here, so it has to be added first.
        model.AddEditorRow("row", "Строка", editor, model.index(0, 0), readOnly);
        QObject::connect(&model, &PropModel::editorRowValueChanged,
                         [this](const QString&, const QVariant& value) { changes.append(value); });
        view.setModel(&model);
        view.setItemDelegate(&delegate);
        view.setEditTriggers(QAbstractItemView::AllEditTriggers);
        view.show();
    }

    QWidget* open()
    {
        // The row was added as "row", so this also relies on the key lookup ignoring case.
        view.setCurrentIndex(model.findIndexByKey("ROW"));
        return openEditor(&view);
    }

    // Members are destroyed in reverse order: the view goes before the delegate and model it
    // points to, and this list outlives the model whose signal appends to it.
    QVariantList changes;
    PropModel model{QVector<QString>(PropModel::ColumnCount).toList(), nullptr};
    // Attached while the model is still empty, so it also checks the row insertions made in the
    // constructor.
    QAbstractItemModelTester tester{&model};
    PasspDelegate delegate{&model, nullptr};
    QTreeView view;
};

} // namespace

class ZonesSheetTest : public QObject
{
    Q_OBJECT

private slots:
    // With "ad" and the cursor before "d", "b" gives "abd" and "c" gives "abcd"; a cursor thrown
    // to the end by the first report would give "abdc". The initial "ad" set through the model is
    // not reported.
    void lineReportsEachKeystrokeAndKeepsTheCursor()
    {
        Sheet sheet(MyEditorType::LineEdit);
        QVERIFY(sheet.model.setRowValue("row", "ad"));
        QVERIFY(!sheet.model.setRowValue("category", "x") && !sheet.model.setRowValue("missing", "x"));
        QWidget* editor = sheet.open();
        QTest::keyClick(editor, Qt::Key_End);
        QTest::keyClick(editor, Qt::Key_Left);
        QTest::keyClicks(editor, "bc");
        QCOMPARE(sheet.changes, QVariantList({"abd", "abcd"}));
    }

    void untouchedOrReadOnlyEditorReportsNothing()
    {
        for (const auto editor :
             {MyEditorType::LineEdit, MyEditorType::ComboBox, MyEditorType::ButtonEdit, MyEditorType::SpinBox}) {
            Sheet untouched(editor), readOnly(editor, true);
            QVERIFY(untouched.open());
            commitOpenEditor(&untouched.view);
            QTest::keyClicks(readOnly.open(), "7");
            commitOpenEditor(&readOnly.view);
            QCOMPARE(untouched.changes + readOnly.changes, QVariantList());
        }
    }

    void comboBoxReportsTheValueOfTheChoice()
    {
        // Declared before the sheet so that it outlives the model that is given its address.
        QComboBox choices;
        choices.addItem("one", 1);
        choices.addItem("two", 2);
        Sheet sheet(MyEditorType::ComboBox);
        sheet.model.setComboBox("row", &choices);
        auto* editor = qobject_cast<QComboBox*>(sheet.open());
        editor->setCurrentIndex(1);
        // "Two" differs from the item "two" in case and counts as no choice, so an invalid value
        // is reported.
        editor->setEditText("Two");
        QCOMPARE(sheet.changes, QVariantList({2, QVariant()}));
    }

    void spinBoxKeepsToItsLimits()
    {
        Sheet sheet(MyEditorType::SpinBox);
        sheet.model.setRowMinValue("row", -1);
        sheet.model.setRowMaxValue("row", 200);
        sheet.model.setRowValue("row", 150);
        auto* editor = qobject_cast<QSpinBox*>(sheet.open());
        // From 150, a step of 1000 stops at 200, and the step back stops at -1 instead of
        // wrapping.
        editor->stepBy(1000);
        editor->stepBy(-1000);
        QCOMPARE(sheet.changes, QVariantList({200, -1}));
    }

    void referenceRowReportsReturnOnlyWithAValue()
    {
        for (const QString value : {"", "key"}) {
            Sheet sheet(MyEditorType::ButtonEdit);
            const QSignalSpy returns(&sheet.delegate, &PasspDelegate::returnPressed);
            sheet.model.setRowValue("row", value);
            QTest::keyClick(sheet.open(), Qt::Key_Return);
            QCOMPARE(returns.size(), value.isEmpty() ? 0 : 1);
        }
    }

    void pickerListsSearchesAndRecoversFromAFailure()
    {
        TestServer server(zonesData);
        ZonesWindow mine(server);
        mine.select("Ш-2");
        mine.line.failRequests("LiteModel");
        mine.openPicker();
        QVERIFY(mine.child<QLabel>("objectStatus")->text().startsWith("Не удалось"));
        // Picking while the list failed to load must leave no pending edit, and Escape must still
        // close the pop-up.
        mine.pick("Л");
        QTest::keyClick(mine.child<QWidget>("objectSearch"), Qt::Key_Escape);
        QVERIFY(!mine.isPending() && !mine.window()->findChild<CPopSelectObject*>()->isVisible());

        mine.line.heal();
        mine.openPicker();
        QAbstractItemView* list = mine.view("objectList");
        const QAbstractItemModelTester tester(list->model());
        QCOMPARE(tableText(list), "В-3|Breaker,Л-1|Линии,Ш-2|Шины");
        // Up typed in the search box moves the list's current row; landing on "Л-1" shows that the
        // list opened on the selected object, "Ш-2".
        QTest::keyClick(mine.child<QWidget>("objectSearch"), Qt::Key_Up);
        QCOMPARE(currentPath(list), "Л-1");
        // The words match across both columns and in any case: "шины" is found in the second, "2"
        // in "Ш-2".
        typeText(mine.child<QWidget>("objectSearch"), "шины 2");
        QCOMPARE(treeText(list), "Ш-2");
    }
};

QTEST_MAIN(ZonesSheetTest)
#include "ZonesSheetTest.moc"
