// Records orders into the history file named by its argument, one after the other, without
// end, and prints each order's number and id once it is recorded; the test kills it at a moment
// of its choosing, most likely in the middle of a write.
#include "history/order_history.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

namespace {

// Order number n carries n in every part, so that a test can tell a whole order from a torn one.
orders::OrderRecord numberedOrder(int number)
{
    orders::OrderRecord order;
    order.orderedAt = QDateTime::currentDateTimeUtc();
    order.plant = orders::Plant::ColdStore;
    order.choices = {{QStringLiteral("MEKcom1"), QStringLiteral("4,0 kW 8 A")},
                     {QStringLiteral("IKse1"), QString::number(number % 9 + 1)}};
    order.totalText = QStringLiteral("%1,00 zł").arg(number);
    order.total = pricing::Money::fromUnits(number * 10000LL);
    order.summaryLines = {QString(), QStringLiteral("Zamówienie numer %1").arg(number)};
    order.customerLines = {QStringLiteral("Klient %1").arg(number)};
    order.customer.name = QStringLiteral("Klient %1").arg(number);
    order.customer.company = QStringLiteral("Firma %1").arg(number);
    order.faxRtf = QByteArray(8192, char('a' + number % 26));
    return order;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    if (argc != 2)
        return 2;
    const QString file = QString::fromLocal8Bit(argv[1]);
    history::OrderHistory orders(history::SqliteFile{file}, file + QStringLiteral("-oczekujace"));
    for (int number = 1;; ++number) {
        const auto id = orders.record(numberedOrder(number));
        if (!id) {
            QTextStream(stderr) << orders.problem().reason << '\n' << orders.problem().details << '\n';
            return 1;
        }
        std::printf("%d %lld\n", number, static_cast<long long>(*id));
        std::fflush(stdout);
    }
}
