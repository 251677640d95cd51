/*
 * Turns the widths of all views into one text and reads them back. Each view gives a section, such
 * as "trMainSize:1,900; ", with the column count ahead of the widths. The names are skipped on
 * reading, so the sections must keep the order of the View enumeration.
 */
#include "ColumnWidths.h"

#include <QStringList>

void ColumnWidths::set(View view, int column, int width)
{
    if (column >= 0 && column < static_cast<int>(m_widths[view].size()))
        m_widths[view][column] = width;
}

QString ColumnWidths::Str4Save() const
{
    constexpr const char* sectionNames[ViewCount] = {"trMainSize", "trPropSize", "trFlagSize", "trFmtSize"};
    QString text;
    for (int view = 0; view < ViewCount; ++view) {
        text += QString("%1:%2").arg(sectionNames[view]).arg(m_widths[view].size());
        for (const int width : m_widths[view])
            text += ',' + QString::number(width);
        text += "; ";
    }
    return text;
}

void ColumnWidths::ParseStoredStr(QString text)
{
    for (int view = 0; view < ViewCount && text.contains(':') && text.contains(';'); ++view) {
        const int start = text.indexOf(':') + 1;
        const int end = text.indexOf(';');
        ParseTrArr(text.mid(start, end - start), View(view));
        text.remove(0, end + 1);
    }
}

void ColumnWidths::ParseTrArr(const QString& list, View view)
{
    // Splitting an empty list still gives one empty item, so there is a first item to take; it
    // counts as 0 and no width changes.
    QStringList widths = list.split(',');
    const int count = widths.takeFirst().toInt();
    for (int column = 0; column < count && column < widths.size(); ++column)
        set(view, column, widths[column].toInt());
}
