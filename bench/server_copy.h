// An office's orders written to a PostgreSQL history by COPY, so that a history of a million
// orders is generated in minutes: the rows as the history writes them (history/order_rows.h),
// the tables' indexes and keys set aside while they go in and made again after, and the
// search's index left as the history keeps it (history/word_index.h).
#pragma once

#include "bench/office_history.h"

#include <QSqlDatabase>

namespace bench {

// Orders 0 to count - 1 of the office under ids 1 to count, into the empty history that the
// connection reaches. Throws history::SqlFailure.
void copyOrders(const QSqlDatabase& database, OfficeHistory& office, int count);

} // namespace bench
