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
    QVector<int> places(orders.size());
    std::iota(places.begin(), places.end(), 0);
    places.move(from, to);

    const QVector<int> numbers = withoutTies(orders);
    QVector<FolderOrderChange> changes;
    for (int i = 0; i < places.size(); ++i) {
        if (orders[places[i]] != numbers[i])
            changes.append({places[i], numbers[i]});
    }
    return changes;
}
