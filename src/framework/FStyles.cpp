/*
 * Supplies style sheet texts for trees and tables. ruledTreeStyle extends ForStyleQTreeView by
 * appending rules, so a change to the base shows in both; the property sheet style is read from a
 * resource instead.
 */
#include "FStyles.h"

#include <QFile>

QString ForStyleQTreeView()
{
    // A row with children and siblings also matches a line rule above. The open and closed rules
    // name more states and so win, and must reset border-image, or the line would be drawn along
    // with the arrow.
    return "QTreeView::branch:has-siblings:!adjoins-item{border-image: url(:/vline) 0; }\r\n"
           "QTreeView::branch:has-siblings:adjoins-item{border-image: url(:/branch-more) 0;}\r\n"
           "QTreeView::branch:!has-children:!has-siblings:adjoins-item{border-image: url(:/branch-end) 0;}\r\n"
           "QTreeView::branch:has-children:!has-siblings:closed,\r\n"
           "QTreeView::branch:closed:has-children:has-siblings{\r\n"
           "border-image: none;\r\n"
           "image: url(:/BranchClose); }\r\n"
           "QTreeView::branch:open:has-children:!has-siblings,\r\n"
           "QTreeView::branch:open:has-children:has-siblings{\r\n"
           "border-image: none;\r\n"
           "image: url(:/BranchOpen); }\r\n"
           "QTreeView::item:selected:active{ background-color: #6495ED; }"
           "QTreeView::item:selected:!active{ background-color: #ADD8E6; }\r\n"
           "QTableView::item:selected:active{ background-color: #6495ED; }"
           "QTableView::item:selected:!active{ background-color: #ADD8E6; }";
}

QString ruledTreeStyle()
{
    // The added selection rule sets only the text colour; the background still comes from the base
    // rule.
    return ForStyleQTreeView() +
           " QTreeView::item{ border-bottom: 0.5px; border-style: solid; border-color: lightgray; }"
           " QTreeView::item:selected:!active{ color: black; }";
}

QString styleTreePassport()
{
    QFile file(":/res/TreeViewPassport.css");
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
