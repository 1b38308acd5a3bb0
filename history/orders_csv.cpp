#include "history/orders_csv.h"

#include <QStringList>

namespace history {

namespace {

const QByteArray byteOrderMark = "\xEF\xBB\xBF";

QString timeText(const QDateTime& time)
{
    return time.isValid() ? time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QString();
}

// "3673,35": a number to a spreadsheet in Polish settings, with no currency to spoil it.
QString amountText(pricing::Money total)
{
    const qint64 grosze = total.units() / 100;
    return QStringLiteral("%1,%2").arg(grosze / 100).arg(grosze % 100, 2, 10, QLatin1Char('0'));
}

QDateTime lastSent(const OrderListRow& row)
{
    if (row.mailedAt.isNull() || (!row.printedAt.isNull() && row.printedAt > row.mailedAt))
        return row.printedAt;
    return row.mailedAt;
}

// A field as the spreadsheet reads it back: quoted where it holds a separator, a quote or a line
// break. Text that a spreadsheet would take for a formula ("=", "@") gets an apostrophe before it,
// so that a customer's name never runs as one.
QString field(QString text)
{
    if (text.startsWith(QLatin1Char('=')) || text.startsWith(QLatin1Char('@')))
        text.prepend(QLatin1Char('\''));
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    return QLatin1Char('"') + text.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QByteArray line(const QStringList& fields)
{
    QStringList quoted;
    for (const QString& each : fields)
        quoted << field(each);
    return quoted.join(QLatin1Char(';')).toUtf8() + "\r\n";
}

} // namespace

QByteArray csvHeader()
{
    return byteOrderMark
           + line({QStringLiteral("Data"), QStringLiteral("Instalacja"), QStringLiteral("Sprzedawca"),
                   QString::fromUtf8("Zamawiający"), QStringLiteral("Firma"), QStringLiteral("NIP"),
                   QStringLiteral("Adres"), QStringLiteral("Telefon"), QStringLiteral("Faks"), QStringLiteral("E-mail"),
                   QStringLiteral("Cena netto"), QString::fromUtf8("Wysłano")});
}

QByteArray csvRows(const std::vector<ExportedOrder>& orders)
{
    QByteArray rows;
    for (const ExportedOrder& order : orders) {
        const orders::CustomerDetails& customer = order.customer;
        rows += line({timeText(order.row.orderedAt), orders::plantCaption(order.row.plant), order.row.salesperson,
                      customer.name, customer.company, customer.taxNumber,
                      customer.address.split(QLatin1Char('\n'), Qt::SkipEmptyParts).join(QStringLiteral(", ")),
                      customer.phone, customer.fax, customer.email, amountText(order.total),
                      timeText(lastSent(order.row))});
    }
    return rows;
}

} // namespace history
