// A history as an office's decade of orders makes it: 3 000 customers with Polish names in 35
// towns, who order again and again, a few of them often; every plant, with choices spread over
// their lists; summaries worded as the windows word them; orders over ten years. The same seed
// gives the same orders, their keys aside.
#pragma once

#include "orders/order.h"

#include <QRandomGenerator>

#include <vector>

namespace bench {

struct OfficeCustomer {
    orders::CustomerDetails details;
    QStringList customerLines;
};

class OfficeHistory {
public:
    explicit OfficeHistory(quint32 seed);

    // Order number n of `count`, spread evenly over 2016–2025.
    orders::OrderRecord order(int number, int count);

    static constexpr int customerCount = 3000;

private:
    const OfficeCustomer& repeatCustomer();

    QRandomGenerator m_random;
    std::vector<OfficeCustomer> m_customers;
};

} // namespace bench
