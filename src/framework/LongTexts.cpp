/*
 * Shows text that a cell cuts off, and keeps tool tips and quoted names to a readable size.
 * showCutTextInToolTips marks a window and the views already in it with a property; one event
 * filter on the application marks views that are polished later and have a marked ancestor. The
 * same filter answers tool tip events of marked views: it finds the cell, compares the width its
 * text needs with the width on view, and passes the tip through wrappedToolTip. The property is
 * the only state that the two halves share.
 */
#include "LongTexts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPointer>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>

namespace {

constexpr int longestQuotedName = 60;
const QChar ellipsis(0x2026);

// Lays a cell out as the views' painting does, to tell whether its text fits.
class CellLayout : public QStyledItemDelegate
{
public:
    // A subclass is needed because initStyleOption is protected. The option starts from the
    // viewport's font and palette, and initStyleOption then adds the cell's own font, icon and
    // text, all of which count towards the width.
    QStyleOptionViewItem optionOf(const QAbstractItemView* view, const QModelIndex& cell) const
    {
        QStyleOptionViewItem option;
        option.initFrom(view->viewport());
        option.widget = view;
        option.rect = view->visualRect(cell);
        option.textElideMode = view->textElideMode();
        const int icon = view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view);
        option.decorationSize = view->iconSize().isValid() ? view->iconSize() : QSize(icon, icon);
        initStyleOption(&option, cell);
        return option;
    }
};

// Compares the width that the style wants for the whole cell, icon and margins included, with the
// part of the cell that is on view. A cell without text is never cut.
bool isCut(const QAbstractItemView* view, const QStyleOptionViewItem& option)
{
    if (option.text.isEmpty())
        return false;
    // The cell may reach beyond the viewport's edge, which cuts it as well.
    const int room = option.rect.intersected(view->viewport()->rect()).width();
    return view->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, {}, view).width() > room;
}

/// The cell's own tool tip, and its text when that does not fit.
QString tipOf(const QAbstractItemView* view, const QModelIndex& cell)
{
    const QString own = cell.data(Qt::ToolTipRole).toString();
    const QStyleOptionViewItem option = CellLayout().optionOf(view, cell);
    if (!isCut(view, option))
        return own;
    // The delegate puts line separators where the data has line feeds. They are turned back here,
    // or a text of several lines would not equal the same text given as the cell's own tip and
    // would show twice.
    const QString text = QString(option.text).replace(QChar::LineSeparator, '\n');
    return own.isEmpty() || own == text ? text : own + '\n' + text;
}

/// Set on a window whose views show cut text, and on each such view.
const char showsCutText[] = "showsCutText";

bool isInWindowThatShowsCutText(const QObject* view)
{
    // The walk follows QObject parents, so it goes on from a dialog to the window that owns it.
    for (const QObject* above = view->parent(); above; above = above->parent()) {
        if (above->property(showsCutText).toBool())
            return true;
    }
    return false;
}

// One for the application: it sees each widget's first polish, so that the views of a pop-up or a dialog opened
// after the window started are taken in as they first show, without each of them asking.
class CellToolTips : public QObject
{
public:
    using QObject::QObject;

    static CellToolTips* ofApplication()
    {
        // The pointer clears itself when the application deletes the filter, so a later
        // application gets a new one. Further windows reuse the filter instead of installing a
        // second.
        static QPointer<CellToolTips> tips;
        if (!tips) {
            tips = new CellToolTips(qApp);
            qApp->installEventFilter(tips);
        }
        return tips;
    }

    static void watch(QAbstractItemView* view)
    {
        // A header is an item view too, so both findChildren and the polish filter bring it here.
        if (qobject_cast<QHeaderView*>(view))
            return;
        if (view->textElideMode() == Qt::ElideNone)
            view->setTextElideMode(Qt::ElideRight);
        view->setProperty(showsCutText, true);
    }

private:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Polish) {
            auto* view = qobject_cast<QAbstractItemView*>(watched);
            if (view && isInWindowThatShowsCutText(view))
                watch(view);
            return false;
        }
        if (event->type() != QEvent::ToolTip)
            return false;
        // Tool tip events arrive at the viewport, whose parent is the view. The position in the
        // event is then in the coordinates that indexAt expects.
        auto* view = qobject_cast<QAbstractItemView*>(watched->parent());
        if (!view || view->viewport() != watched || !view->property(showsCutText).toBool())
            return false;
        const auto* help = static_cast<const QHelpEvent*>(event);
        const QModelIndex cell = view->indexAt(help->pos());
        const QString tip = cell.isValid() ? tipOf(view, cell) : QString();
        // False leaves the event to the view's own handling; true below ends it there.
        if (tip.isEmpty())
            return false;
        QToolTip::showText(help->globalPos(), wrappedToolTip(tip, view), view->viewport(), view->visualRect(cell));
        return true;
    }
};

/// The line, shortened so that it ends with an ellipsis within the width.
QString withEllipsis(QString line, const QFontMetrics& metrics, int width)
{
    // The ellipsis is measured with the line, so the result fits once the loop ends. If nothing
    // fits, the ellipsis alone remains.
    while (!line.isEmpty() && metrics.horizontalAdvance(line + ellipsis) > width)
        line.chop(1);
    return line.trimmed() + ellipsis;
}

} // namespace

QString quotedName(const QString& name)
{
    // The ellipsis counts towards the limit: 60 characters stay as they are, while 61 become at
    // most 59 and the ellipsis.
    return name.size() <= longestQuotedName ? name : name.left(longestQuotedName - 1).trimmed() + ellipsis;
}

QString wrappedToolTip(const QString& text, const QWidget* near)
{
    const QFont font = QToolTip::font();
    const QFontMetrics metrics(font);
    const QScreen* screen = near && near->screen() ? near->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    // Half the screen's width, but no less than 20 average characters. Without a screen, the area
    // of 800 by 600 gives 400 pixels, and with a line spacing of 15 at most 600 / 2 / 15 = 20
    // lines.
    const int width = std::max(area.width() / 2, 20 * metrics.averageCharWidth());
    if (!text.contains('\n') && metrics.horizontalAdvance(text) <= width)
        return text;
    const int mostLines = std::max(1, area.height() / 2 / metrics.lineSpacing());

    // QTextLayout breaks at a line separator, not at a line feed. One character replaces one, so
    // positions in the layout are positions in this string.
    const QString plain = QString(text).replace('\n', QChar::LineSeparator);
    QTextLayout layout(plain, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid() && lines.size() < mostLines; line = layout.createLine()) {
        // The width must be set before the line's start and length are read, since it decides
        // where the line ends.
        line.setLineWidth(width);
        QString shown = plain.mid(line.textStart(), line.textLength()).remove(QChar::LineSeparator);
        // Only the last permitted line can get the ellipsis, and only if text remains after it:
        // with 20 lines allowed, a text that ends on the twentieth is shown whole.
        const bool last = lines.size() == mostLines - 1 && line.textStart() + line.textLength() < plain.size();
        lines.append(last ? withEllipsis(shown, metrics, width) : shown);
    }
    layout.endLayout();
    const QString wrapped = lines.join('\n');
    // A tool tip guesses whether its text is markup. A name that looks like markup is escaped, so
    // that it shows literally and keeps its line breaks.
    return Qt::mightBeRichText(wrapped) ? Qt::convertFromPlainText(wrapped, Qt::WhiteSpaceNormal) : wrapped;
}

void showCutTextInToolTips(QWidget* window)
{
    // The filter catches views polished from now on, while the loop takes in those that exist and
    // may have had their polish already.
    CellToolTips::ofApplication();
    window->setProperty(showsCutText, true);
    for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>())
        CellToolTips::watch(view);
}
