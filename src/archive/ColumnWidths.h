#pragma once

#include <QString>

#include <array>
#include <vector>

/// The column widths of the archive configurator's four views, and the text in which the host keeps them.
class ColumnWidths
{
public:
    enum View : int { MainTree, Properties, Flags, Formats, ViewCount };

    const std::vector<int>& of(View view) const { return m_widths[view]; }
    /// A column whose width is not kept is ignored.
    void set(View view, int column, int width);

    QString Str4Save() const;
    /// Reads the sections by position, up to the first malformed one. Widths that the text lacks stay as they are.
    void ParseStoredStr(QString text);

private:
    void ParseTrArr(const QString& list, View view);

    std::array<std::vector<int>, ViewCount> m_widths{{{900}, {238, 573}, {125, 297, 125, 394}, {125, 125, 125}}};
};
