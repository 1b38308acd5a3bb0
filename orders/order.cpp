/*
 * Makes an order record from a draft and its customer, and decides how a freshly built fax is
 * recorded against the one recorded before.
 */
#include "orders/order.h"

#include <QUuid>

namespace orders {

QString totalText(pricing::Money total)
{
    return QString::fromStdString(pricing::priceLabelText(total));
}

QString newOrderKey()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

OrderRecord recordOf(const OrderDraft& draft, const CustomerDetails& customer, const QDateTime& faxBuiltAt)
{
    OrderRecord order;
    order.key = newOrderKey();
    order.orderedAt = faxBuiltAt;
    order.plant = draft.plant;
    order.choices = draft.choices;
    order.totalText = totalText(draft.total);
    order.total = draft.total;
    order.customer = customer;
    order.priceList = draft.priceList;
    return order;
}

FaxRecording recordingOf(const std::optional<RecordedFax>& recorded, const QByteArray& builtFax)
{
    if (!recorded)
        return FaxRecording::NewOrder;
    // The bytes are compared first, so an unchanged fax adds nothing even after it went out; a
    // changed one replaces the record only while that has not gone out.
    if (recorded->order.faxRtf == builtFax)
        return FaxRecording::Nothing;
    return recorded->wentOut ? FaxRecording::NewOrder : FaxRecording::ReplaceRecorded;
}

} // namespace orders
