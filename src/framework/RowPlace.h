#pragma once

#include <QList>

/// A row's place among its siblings, or -1. Views ask for it all the time, so each row remembers its place;
/// the first question after the list has changed brings all the siblings up to date.
template <class Row>
int placeAmong(const QList<Row*>& siblings, const Row* row)
{
    const auto isKnown = [&] { return siblings.value(row->m_lastKnownRow) == row; };
    if (isKnown())
        return row->m_lastKnownRow;
    for (int i = 0; i < siblings.size(); ++i)
        siblings[i]->m_lastKnownRow = i;
    return isKnown() ? row->m_lastKnownRow : -1;
}
