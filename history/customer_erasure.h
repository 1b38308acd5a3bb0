// The orders of one customer, for erasing the customer's personal data at their request: those
// with the same tax number, its digits alone compared, and those without one whose customer has
// the same name and company, case and accents aside.
#pragma once

#include "orders/order.h"

#include <QSqlDatabase>

#include <cstdint>
#include <vector>

namespace history {

// The orders of the customer of the order given, that order first; those in the bin too. Throws
// SqlFailure, and HistoryFault where the order is gone.
std::vector<std::int64_t> sameCustomerOrders(const QSqlDatabase& database, std::int64_t id);

// Puts the order, its customer's data erased, in the place of the order stored under its id,
// within the caller's write transaction; an order in the bin is erased for good instead, and one
// that is gone stays gone. Throws SqlFailure.
void storeErasedCustomer(const QSqlDatabase& database, const orders::OrderRecord& withoutCustomer);

// Leaves in the SQLite file nothing of what was erased: the file is written anew, and its journal
// emptied. False where another connection's reading kept the journal from being emptied. Throws
// SqlFailure.
bool compactFile(const QSqlDatabase& database);

} // namespace history
