// An office's orders written in bulk, so that a history of a million orders is generated in
// minutes: the rows as the history writes them (history/order_rows.h), the tables' indexes and
// keys set aside while they go in and made again after, and the search's index filled at the end
// as the history keeps it (history/word_index.h). On PostgreSQL by COPY; into SQLite by one
// prepared statement a table.
#pragma once

#include "bench/office_history.h"

#include <QSqlDatabase>

namespace bench {

// Orders 0 to count - 1 of the office under ids 1 to count, into the empty history that the
// connection reaches. Throws history::SqlFailure.
void writeOrders(const QSqlDatabase& database, OfficeHistory& office, int count);

} // namespace bench
