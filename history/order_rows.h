// One order's rows in the history's tables: written together, read back whole. Every
// function throws SqlFailure when the database fails, and HistoryFault where the order is gone.
#pragma once

#include "history/search_words.h"
#include "history/sql_dialect.h"
#include "orders/order.h"

#include <QSqlDatabase>

#include <optional>
#include <vector>

namespace history {

// One row of a table as the history writes it: its columns and their values.
struct TableRow {
    QString table;
    QStringList columns;
    QVariantList values;
};
// The order's row of the orders table, under the id given or, with none, under the one that the
// database gives it; its rows of the tables that hold its details and its fax.
TableRow orderRow(const orders::OrderRecord& order, const OrderKeys& keys, std::optional<std::int64_t> id);
std::vector<TableRow> orderPartRows(const orders::OrderRecord& order, std::int64_t id);

// The writing functions run inside the caller's write transaction.

// The order's rows and search words under a new id; that id. A word in commonWordOrders
// orders is common; none: as many as the history's size makes it (history/word_index.h).
std::int64_t insertOrder(const QSqlDatabase& database, const orders::OrderRecord& order,
                         std::optional<int> commonWordOrders = std::nullopt);
// The order under a new id or, where the history holds one under the order's key, in its place
// under its id, keeping a print or an e-mail noted since if it is later; the id.
std::int64_t keepOrder(const QSqlDatabase& database, const orders::OrderRecord& order);
// The order under the id it has, as read from another history.
void copyOrder(const QSqlDatabase& database, const orders::OrderRecord& order);
std::optional<orders::OrderRecord> selectOrder(const QSqlDatabase& database, std::int64_t id);
void updatePrinted(const QSqlDatabase& database, std::int64_t id, const QDateTime& at);
void updateMailed(const QSqlDatabase& database, std::int64_t id, const QDateTime& at, const QByteArray& pdf);
// Removes the order and, by the schema's cascade, everything that belongs to it. An order that
// is gone already is no failure.
void deleteOrder(const QSqlDatabase& database, std::int64_t id);
// Puts the order in the bin at the time given, by the salesperson named; a null time takes it out
// again, and throws HistoryFault where it is gone.
void updateRemoved(const QSqlDatabase& database, std::int64_t id, const QDateTime& at, const QString& by);
// Erases for good the orders put in the bin before the time; how many there were.
int deleteRemovedBefore(const QSqlDatabase& database, const QDateTime& before);
// The customers of the newest orders whose name or company begins with the typed text (case
// and accents aside), each once, newest first; with nothing typed, of the newest orders.
std::vector<orders::CustomerDetails> recentCustomers(const QSqlDatabase& database, const QString& typed, int limit);

} // namespace history
