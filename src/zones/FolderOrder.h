#pragma once

// The folders of one parent are listed by their "order_" numbers.

#include <QVector>

enum class FolderMove { Up, Down, UpEnd, DownEnd };

struct FolderOrderChange
{
    int place; // among the siblings, before the move
    int order;
};

/// The number for a folder that is to follow one with this number; pass 0 for the first folder.
int folderOrderAfter(int order);

/// The new numbers that move the folder at `from` among siblings with these numbers; none when it cannot move.
/// The folders trade the numbers that they have, unless some are equal: then all are numbered afresh. The changes
/// come in the order in which they are to be sent.
QVector<FolderOrderChange> folderOrderChanges(const QVector<int>& orders, int from, FolderMove move);
