/*
 * Checks how very long names are shortened in questions and wrapped in tool tips. Both sample
 * names are 10000 characters long, one with spaces to break at and one without. The first two
 * tests call the text functions directly. The last one shows real windows, installs
 * showCutTextInToolTips and sends tool tip events to tree views.
 */
#include "LongTexts.h"

#include <QHelpEvent>
#include <QScreen>
#include <QStandardItemModel>
#include <QTest>
#include <QToolTip>
#include <QTreeView>

namespace {

const QString longName = QString("Подстанция Северная ").repeated(500);
const QString unbrokenName = QString("Ж").repeated(10000);

/// The tool tip that a pause of the pointer over the row shows; empty when there is none.
QString toolTipOver(QTreeView& view, int row)
{
    QToolTip::hideText();
    const QPoint at = view.visualRect(view.model()->index(row, 0)).center();
    // visualRect gives viewport coordinates, so the event goes to the viewport, with the global
    // position worked out from the same point. sendEvent returns after the event is handled, so
    // the tip can be read at once.
    QHelpEvent event(QEvent::ToolTip, at, view.viewport()->mapToGlobal(at));
    QApplication::sendEvent(view.viewport(), &event);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

} // namespace

class LongTextsTest : public QObject
{
    Q_OBJECT

private slots:
    void questionsQuoteALongNameShortened()
    {
        QCOMPARE(quotedName("Подстанция 1"), "Подстанция 1");
        const QString quoted = quotedName(unbrokenName);
        // Without its last character, the ellipsis, the quoted text must be a plain prefix of the
        // name.
        QVERIFY(quoted.size() < 100 && unbrokenName.startsWith(quoted.chopped(1)) && quoted.endsWith(QChar(0x2026)));
    }

    void toolTipsFitOnTheScreen()
    {
        QCOMPARE(wrappedToolTip("Подстанция 1", nullptr), "Подстанция 1");
        const QFontMetrics metrics(QToolTip::font());
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        for (const QString& text : {longName, unbrokenName}) {
            const QStringList lines = wrappedToolTip(text, nullptr).split('\n');
            // The name needs several lines but may not fill the screen's height, so the text has
            // to be cut. That is why the last line must end with an ellipsis.
            QVERIFY(lines.size() > 1 && lines.size() * metrics.lineSpacing() < screen.height());
            for (const QString& line : lines)
                QVERIFY(metrics.horizontalAdvance(line) < screen.width());
            QVERIFY(text.startsWith(lines.first()) && lines.last().endsWith(QChar(0x2026)));
        }
        // At spaces where there are any: every line starts with a word.
        for (const QString& line : wrappedToolTip(longName, nullptr).split('\n'))
            QVERIFY2(line.startsWith("Подстанция") || line.startsWith("Северная"), qPrintable(line));
    }

    void aCutNameShowsInTheRowsToolTip()
    {
        QStandardItemModel model;
        model.appendRow(new QStandardItem("Подстанция 1"));
        model.appendRow(new QStandardItem(unbrokenName));
        auto* own = new QStandardItem(unbrokenName);
        // A tip set on the item itself must survive: it comes first, and the cut name follows on
        // the next line.
        own->setToolTip("Своя подсказка");
        model.appendRow(own);
        QWidget window;
        auto* view = new QTreeView(&window);
        view->setModel(&model);
        // Starts from a mode without an ellipsis, so that the check below proves the call changed
        // it.
        view->setTextElideMode(Qt::ElideNone);
        view->resize(300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        showCutTextInToolTips(&window);

        QCOMPARE(view->textElideMode(), Qt::ElideRight);
        // The short name fits the view's 300 pixels, so its row shows no tip.
        QCOMPARE(toolTipOver(*view, 0), "");
        const QString tip = toolTipOver(*view, 1);
        QVERIFY(tip.contains('\n') && unbrokenName.startsWith(tip.section('\n', 0, 0)));
        QVERIFY(toolTipOver(*view, 2).startsWith("Своя подсказка\nЖЖЖ"));

        // A pop-up that the window opens later, such as a picker, shows cut names in the same way.
        auto* picker = new QWidget(&window, Qt::Dialog);
        // This view is created after showCutTextInToolTips ran, and its window is a child of the
        // watched one. The same model and size must give the same tip.
        auto* list = new QTreeView(picker);
        list->setModel(&model);
        list->resize(300, 200);
        picker->show();
        QVERIFY(QTest::qWaitForWindowExposed(picker));
        QCOMPARE(toolTipOver(*list, 0), "");
        QCOMPARE(toolTipOver(*list, 1), tip);

        // Views of another window are left alone.
        QWidget other;
        QTreeView unwatched(&other);
        unwatched.setModel(&model);
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QCOMPARE(toolTipOver(unwatched, 1), "");
    }
};

QTEST_MAIN(LongTextsTest)
#include "LongTextsTest.moc"
