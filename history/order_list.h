// What the history window's list asks for and gets: the sort and search of a page, and its rows.
#pragma once

#include "orders/plant.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <cstdint>

namespace history {

// Where a row stands in the list's sort: the value of the column sorted by, and the order's id,
// which breaks ties. The next page begins after the last row's position.
struct ListPosition {
    QVariant sortValue;
    std::int64_t id = 0;
};

// A row of the history window's list.
struct OrderListRow {
    std::int64_t id = 0;
    QDateTime orderedAt;
    orders::Plant plant = orders::Plant::AirHandlingUnit;
    QString customerName;
    QString company;
    QString totalText;
    QDateTime printedAt; // null when never
    QDateTime mailedAt;  // null when never
    QString salesperson; // empty for orders from before salespeople were recorded
    QDateTime removedAt; // in the bin: when it was put there
    QString removedBy;
    ListPosition position;
};

enum class ListColumn { OrderedAt, Plant, CustomerName, Company, Total, Sent, Salesperson, Removed };

struct ListQuery {
    QString search; // as typed; empty lists every order
    ListColumn sortColumn = ListColumn::OrderedAt;
    bool descending = true;
    bool inBin = false; // the orders in the bin instead of those listed
};

} // namespace history
