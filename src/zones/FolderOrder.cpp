#include "FolderOrder.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace {

constexpr int orderStep = 1000;

int destinationOf(FolderMove move, int from, int count)
{
    switch (move) {
    case FolderMove::Up: return from - 1;
    case FolderMove::Down: return from + 1;
    case FolderMove::UpEnd: return 0;
    default: return count - 1;
    }
}

// The folders that a move passes go from the far end towards the moved one, which comes last; a move by one place
// sends the moved folder first. Folders that only a renumbering touches follow in their order.
QVector<int> sendingOrder(FolderMove move, int from, int to, int count)
{
    QVector<int> places;
    if (move == FolderMove::Up || move == FolderMove::Down) {
        places = {from, to};
    } else {
        for (int place = to; place != from; place += from < to ? -1 : 1)
            places.append(place);
        places.append(from);
    }
    for (int place = 0; place < count; ++place) {
        if (!places.contains(place))
            places.append(place);
    }
    return places;
}

QVector<int> withoutTies(QVector<int> orders)
{
    if (std::adjacent_find(orders.cbegin(), orders.cend(), std::greater_equal()) != orders.cend())
        std::generate(orders.begin(), orders.end(), [order = 0]() mutable { return order = folderOrderAfter(order); });
    return orders;
}

} // namespace

int folderOrderAfter(int order)
{
    return std::min(order, std::numeric_limits<int>::max() - orderStep) + orderStep;
}

QVector<FolderOrderChange> folderOrderChanges(const QVector<int>& orders, int from, FolderMove move)
{
    const int to = destinationOf(move, from, orders.size());
    if (from == to || std::min(from, to) < 0 || std::max(from, to) >= orders.size())
        return {};
    QVector<int> arranged(orders.size()); // the places before the move, in the order after it
    std::iota(arranged.begin(), arranged.end(), 0);
    arranged.move(from, to);
    QVector<int> newPlace(orders.size());
    for (int i = 0; i < arranged.size(); ++i)
        newPlace[arranged[i]] = i;

    const QVector<int> numbers = withoutTies(orders);
    QVector<FolderOrderChange> changes;
    for (const int place : sendingOrder(move, from, to, orders.size())) {
        if (orders[place] != numbers[newPlace[place]])
            changes.append({place, numbers[newPlace[place]]});
    }
    return changes;
}
