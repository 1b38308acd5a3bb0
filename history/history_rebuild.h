// Rebuilding a damaged SQLite history: every order that can still be read, whole, goes into a
// new history; what cannot be read is named for the user.
#pragma once

#include "history/sql_dialect.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <cstdint>
#include <vector>

namespace history {

// An order of the damaged history that could not be read whole: its number, and its date and
// customer where its row could still be read.
struct UnreadableOrder {
    std::int64_t id = 0;
    QDateTime orderedAt;
    QString customerName;
};

struct RebuiltHistory {
    QString damagedFile; // where the damaged file is kept
    int savedOrders = 0;
    std::vector<UnreadableOrder> unreadable;
};

// Copies every order of the damaged history that can be read whole (its row, details and fax)
// into the rebuilt one, which holds the schema, under the id it had, a batch per transaction;
// unreadable orders are skipped and listed. Throws SqlFailure only where the rebuilt history
// cannot be written.
RebuiltHistory copyReadableOrders(const QSqlDatabase& damaged, const QSqlDatabase& rebuilt, const SqlDialect& dialect);

} // namespace history
