/*
 * Drives two tree models through inserts, moves, edits and removals, and compares their rows as
 * text, where "a[b],d" means that b is a child of a. Letters finds nodes by the address of their
 * data, and Tree finds rows by a text key. A QAbstractItemModelTester watches the models during
 * the changes. The last test calls the record classes without a model and checks their range
 * limits.
 */
#include "KeyedTreeModel.h"
#include "NodeModel.h"
#include "Views.h"

#include <QAbstractItemModelTester>
#include <QTest>

namespace {

struct Letters : NodeModel
{
    int columnCount(const QModelIndex&) const override { return 1; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        const bool shown = index.isValid() && role == Qt::DisplayRole;
        return shown ? QString(*static_cast<char*>(nodeFromIndex(index)->nodeData)) : QVariant();
    }
};

struct Tree : KeyedTreeModel
{
    // The tester is attached before the constructor's body runs, so it watches the first rebuild
    // as well.
    Tree() : KeyedTreeModel({"name", "keylink", "type"}, nullptr), tester(this)
    {
        rebuild([this](TabRec* root) {
            TabRec* first = appendItem(root, {"a", "ka"});
            appendItem(appendItem(first, {"b", "kb"}), {"c", "kc"});
            appendItem(root, {"d", "kd"});
            // The keys "kd" and "KD" differ in case alone, which lets the tests tell an exact
            // match from a match that ignores case.
            appendItem(root, {"e", "KD"});
        });
    }

    QString nameOf(const QString& key) const { return findIndexByKey(key).data().toString(); }

    QAbstractItemModelTester tester;
};

} // namespace

class ModelsTest : public QObject
{
    Q_OBJECT

private slots:
    void nodesAreFoundByDataThroughEveryChange()
    {
        char letters[] = "abcde";
        auto* root = new NodeSTab(nullptr, nullptr, -1);
        new NodeSTab(new NodeSTab(root, letters, 1), letters + 1, 2);
        new NodeSTab(root, letters + 2, 1);
        Letters model;
        const QAbstractItemModelTester tester(&model);
        model.setRootNode(root);
        // The node is made without a parent and gets its place from insertNode: row 1 at the top,
        // between a and c.
        model.insertNode({}, 1, new NodeSTab(nullptr, letters + 3, 1));
        QCOMPARE(treeText(&model), "a[b],d,c");

        model.moveNode(model.indexOfData(letters), {}, 2);
        model.moveNode(model.indexOfData(letters + 2), model.indexOfData(letters), 0);
        // Rebinding gives the node of "d" the data "e". The old address must then no longer be
        // found, as the last check of this test confirms.
        model.rebind(model.indexOfData(letters + 3), letters + 4, 1);
        QCOMPARE(treeText(&model), "e,a[c,b]");
        QCOMPARE(model.indexOfData(letters + 1), findRow(&model, "a/b"));

        // Deleting a takes c and b with it, so the address of "b" must leave the lookup too.
        model.Delete(model.indexOfData(letters));
        QCOMPARE(treeText(&model), "e");
        QVERIFY(!model.indexOfData(letters + 1).isValid() && !model.indexOfData(letters + 3).isValid());
    }

    void keyIndexFollowsTheRows()
    {
        Tree tree;
        // "KC" finds "kc" because no key matches exactly, while "kd" and "KD" each find their own
        // row. An empty key finds nothing, which leaves "cde".
        QCOMPARE(tree.nameOf("KC") + tree.nameOf("kd") + tree.nameOf("KD") + tree.nameOf(""), "cde");
        tree.insertRows(0, 1);
        tree.setData(tree.index(0, NameColumn), "n");
        tree.setData(tree.index(0, KeyColumn), "new");
        tree.setItemValues(tree.findIndexByKey("KD"), {"f", "kf"});
        tree.removeRows(1, 1);
        QCOMPARE(treeText(&tree), "n,d,f");
        // The row with key "KD" now has "kf", so "KD" falls back to "kd" and finds d. "kc" went
        // with the removed row of a and adds nothing.
        QCOMPARE(tree.nameOf("new") + tree.nameOf("kc") + tree.nameOf("KD") + tree.nameOf("kf"), "ndf");
        // Beyond ASCII: a Cyrillic key, and the Kelvin sign, whose folded form is the ASCII "k".
        tree.setItemValues(tree.findIndexByKey("kf"), {"g", "Ёлка"});
        QCOMPARE(tree.nameOf("ёЛКА") + tree.nameOf("\u212AD") + tree.nameOf("елка"), "gd");
    }

    void movedRowsKeepSubtreeAndPersistentIndexes()
    {
        Tree tree;
        const QPersistentModelIndex leaf = tree.findIndexByKey("kc");
        QVERIFY(tree.moveSiblingItem(0, 2, {}));
        QCOMPARE(treeText(&tree), "d,e,a[b[c]]");
        // Refused, since b lies inside the moved row a, which would become its own descendant.
        QVERIFY(!tree.moveItem(2, 0, {}, tree.findIndexByKey("kb")));
        // Refused, since d has no children yet and 0 is the one position that fits.
        QVERIFY(!tree.moveItem(2, 1, {}, tree.findIndexByKey("kd")));
        QVERIFY(tree.moveItem(2, 0, {}, tree.findIndexByKey("kd")));
        QCOMPARE(treeText(&tree), "d[a[b[c]]],e");
        QCOMPARE(leaf, tree.findIndexByKey("kc"));
        QCOMPARE(tree.getItemLevel(leaf), 3);
    }

    void rowsRefuseRangesThatDoNotFit()
    {
        PaspRec root({"a", "b"}, nullptr);
        // Two children are inserted first. Inserting none at position 1 is allowed, but position 3
        // lies beyond the end.
        QVERIFY(root.insertChildren(0, 2, 2) && root.insertChildren(1, 0, 2) && !root.insertChildren(3, 1, 2));
        QVERIFY(!root.removeChildren(1, 2) && !root.removeColumns(1, 2) && !root.setData(2, 1));
        // Two new columns at position 1 shift "b" from column 1 to 3, and the children are widened
        // along with the parent.
        QVERIFY(root.insertColumns(1, 2) && root.child(1)->columnCount() == 4 && root.data(3) == "b");
        // This record names root as its parent but was never inserted among its children, so it
        // has no number there.
        QCOMPARE(PaspRec({}, &root).childNumber(), -1);
        QCOMPARE(root.childNumber(), 0);
        QCOMPARE(TabRec({}, nullptr).childNumber(), -1);
    }
};

QTEST_MAIN(ModelsTest)
#include "ModelsTest.moc"
