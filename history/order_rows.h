// One order's rows in the history's tables: written in one transaction, read back whole. Every
// function throws SqlFailure when the database fails, and HistoryFault where the order is gone.
#pragma once

#include "history/sql_dialect.h"
#include "orders/order.h"

#include <QSqlDatabase>

#include <optional>
#include <vector>

namespace history {

// The order's rows and search words; the id the history gave it. A word in commonWordOrders
// orders is common; none: as many as the history's size makes it (history/word_index.h).
std::int64_t insertOrder(const QSqlDatabase& database, const SqlDialect& dialect, const orders::OrderRecord& order,
                         std::optional<int> commonWordOrders = std::nullopt);
// The order in the place of the one with this id, under the same id; the removal and the new
// rows commit together or not at all.
void replaceOrder(const QSqlDatabase& database, const SqlDialect& dialect, std::int64_t id,
                  const orders::OrderRecord& order);
std::optional<orders::OrderRecord> selectOrder(const QSqlDatabase& database, std::int64_t id);
void updatePrinted(const QSqlDatabase& database, const SqlDialect& dialect, std::int64_t id, const QDateTime& at);
void updateMailed(const QSqlDatabase& database, const SqlDialect& dialect, std::int64_t id, const QDateTime& at,
                  const QByteArray& pdf);
// Removes the order and, by the schema's cascade, everything that belongs to it. An order that
// is gone already is no failure.
void deleteOrder(const QSqlDatabase& database, const SqlDialect& dialect, std::int64_t id);
// The customers of the newest orders whose name or company begins with the typed text (case
// and accents aside), each once, newest first; with nothing typed, of the newest orders.
std::vector<orders::CustomerDetails> recentCustomers(const QSqlDatabase& database, const QString& typed, int limit);

} // namespace history
