// Recorded orders compared in the history's tests, field by field, in words a failure shows.
#pragma once

#include "orders/order.h"

#include <QStringList>

namespace support {

// The seven customer fields, in the wizard's order.
QStringList customerTexts(const orders::CustomerDetails& customer);
// Each choice as "object name=value", in the order kept.
QStringList choiceTexts(const std::vector<orders::Choice>& choices);
// Every field of the loaded order against the one recorded; fails the running test at the
// first that differs.
void verifySameOrder(const orders::OrderRecord& loaded, const orders::OrderRecord& recorded);

} // namespace support
