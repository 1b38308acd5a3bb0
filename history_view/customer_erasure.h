// Erasing a customer's personal data at their request, from an order of theirs selected in the
// history window: every order of the customer keeps its configuration, totals and dates and
// loses the customer's fields, in the record, its search words and its fax.
#pragma once

#include "orders/order.h"

#include <cstdint>

class QWidget;

namespace history {
class HistoryThread;
} // namespace history

namespace history_view {

// What the fax's customer block says once the customer's data is erased.
inline constexpr char erasedCustomerText[] = "dane usunięte";

// The order as it stays once its customer's data is erased: the customer's fields blank, and its
// fax, and the PDF where one was mailed, made again with the customer block saying so. Raises
// platform::ReportedError where the fax cannot be made.
orders::OrderRecord withoutCustomerData(const orders::OrderRecord& order);

// Reads the customer's orders, shows them in the question and erases the customer's data from
// them on "Tak"; the user is told how it went. Answers come to the window while it stands.
void eraseCustomerData(QWidget& window, history::HistoryThread& history, std::int64_t selectedOrder);

} // namespace history_view
