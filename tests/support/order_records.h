// The orders that the history's tests record, and recorded orders compared field by field, in
// words a failure shows.
#pragma once

#include "orders/order.h"

#include <QDateTime>
#include <QStringList>

namespace support {

// A time given as ISO 8601 in UTC, "2024-02-03T10:15:30.123Z".
QDateTime utcTime(const char* isoUtc);
// An order with every field filled: Polish letters, line breaks in the address, the choices not
// in the order of their names, and every byte value in its fax, as an embedded picture gives.
orders::OrderRecord fullOrder();

// The seven customer fields, in the wizard's order.
QStringList customerTexts(const orders::CustomerDetails& customer);
// Each choice as "object name=value", in the order kept.
QStringList choiceTexts(const std::vector<orders::Choice>& choices);
// Every field of the loaded order against the one recorded; fails the running test at the
// first that differs.
void verifySameOrder(const orders::OrderRecord& loaded, const orders::OrderRecord& recorded);

} // namespace support
