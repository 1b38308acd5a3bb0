// The rows of the history window's list: one page of the orders that the search selects, in the
// chosen sort. Two plans, so that a page comes quickly at any size of the history: the postings
// of the rarer terms, intersected, drive the query (history/word_index.h); where
// every term is common, or the terms together are in so many orders that a page fills soon, the
// orders are read in the sort's order and each is probed for the terms until the page is full.
#pragma once

#include "history/order_list.h"
#include "orders/order.h"

#include <QSqlDatabase>

#include <optional>
#include <vector>

namespace history {

// A term whose words have at most these many postings drives the query; one with more drives it
// where the orders read in the sort's order until the page is full would be more.
constexpr int defaultRarePostings = 2000;

// An order as the export writes it: its row of the list, its customer whole and its total.
struct ExportedOrder {
    OrderListRow row;
    orders::CustomerDetails customer;
    pricing::Money total;
};

// Throws SqlFailure.
// At most `limit` rows, from the top or after the position given.
std::vector<OrderListRow> selectListPage(const QSqlDatabase& database, const ListQuery& query,
                                         const std::optional<ListPosition>& after, int limit,
                                         int rarePostings = defaultRarePostings);
std::vector<ExportedOrder> selectExportPage(const QSqlDatabase& database, const ListQuery& query,
                                            const std::optional<ListPosition>& after, int limit);

} // namespace history
