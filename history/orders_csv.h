// The orders listed, as a CSV file that LibreOffice Calc and other spreadsheets open at once in
// Polish settings: UTF-8 with a byte order mark, ";" between fields, amounts with a decimal comma,
// times as "yyyy-MM-dd HH:mm" in local time; a row of captions, then one row an order.
#pragma once

#include "history/order_list_query.h"

#include <QByteArray>

#include <vector>

namespace history {

// The captions' row, then the orders' rows, each line ended by CR LF.
QByteArray csvHeader();
QByteArray csvRows(const std::vector<ExportedOrder>& orders);

} // namespace history
