#include "orders/order.h"

namespace orders {

QString totalText(pricing::Money total)
{
    return QString::fromStdString(pricing::priceLabelText(total));
}

OrderRecord recordOf(const OrderDraft& draft, const CustomerDetails& customer, const QDateTime& faxBuiltAt)
{
    OrderRecord order;
    order.orderedAt = faxBuiltAt;
    order.plant = draft.plant;
    order.choices = draft.choices;
    order.totalText = totalText(draft.total);
    order.total = draft.total;
    order.customer = customer;
    return order;
}

bool isCorrection(const QByteArray& recordedFax, const QByteArray& builtFax)
{
    return recordedFax != builtFax;
}

} // namespace orders
