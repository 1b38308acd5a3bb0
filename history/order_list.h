// What the history window's list asks for and gets: the sort and search of a page, and its rows.
#pragma once

#include "orders/plant.h"

#include <QDateTime>
#include <QString>

#include <cstdint>

namespace history {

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
};

enum class ListColumn { OrderedAt, Plant, CustomerName, Company, Total, Sent };

struct ListQuery {
    QString search; // as typed; empty lists every order
    ListColumn sortColumn = ListColumn::OrderedAt;
    bool descending = true;
};

} // namespace history
