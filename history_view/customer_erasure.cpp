/*
 * Takes a customer's personal data out of the orders the history finds for one selected order.
 * eraseCustomerData asks the history's thread for those orders and puts them in a yes/no question;
 * on yes, erase makes a blanked copy of each through withoutCustomerData and sends the copies back
 * in one request. The answers run as callbacks given the window, which must therefore outlive
 * them, and they tell the user the outcome.
 */
#include "history_view/customer_erasure.h"

#include "fax/fax_document.h"
#include "fax/fax_pdf.h"
#include "fax/history_notices.h"
#include "history/history_thread.h"
#include "history_view/history_list_model.h"
#include "history_view/stored_fax.h"
#include "platform/controls/rich_edit.h"
#include "platform/desktop/errors.h"
#include "platform/desktop/messages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace history_view {

namespace {

// The question lists this many orders; more are counted.
constexpr int ordersListed = 12;

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

QString orderLine(const orders::OrderRecord& order)
{
    // Blank fields are skipped before joining, so a customer with a name and a tax number but no
    // company gets one comma, not two.
    QStringList who;
    for (const QString& field : {order.customer.name, order.customer.company, order.customer.taxNumber}) {
        if (!field.trimmed().isEmpty())
            who << field.trimmed();
    }
    // One arg() call fills all four places at once, so a "%1" typed into a customer's name is not
    // taken for a placeholder.
    QString line = QString::fromUtf8("• %1   %2   %3   %4")
                       .arg(orderDate(order.orderedAt), orders::plantCaption(order.plant),
                            who.join(QStringLiteral(", ")), order.totalText);
    if (order.removedAt.isValid())
        line += text(" (w koszu)");
    return line;
}

QString erasureQuestion(const std::vector<orders::OrderRecord>& orders)
{
    QStringList lines;
    for (std::size_t at = 0; at < orders.size() && at < std::size_t(ordersListed); ++at)
        lines << orderLine(orders[at]);
    // With 15 orders the question shows 12 lines and then "… i 3 innych"; with exactly 12 this
    // line is left out.
    if (orders.size() > std::size_t(ordersListed))
        lines << text("… i %1 innych").arg(orders.size() - std::size_t(ordersListed));
    return text("Zamówienia tego klienta (%1):\n\n%2\n\nZ każdego z nich zostaną usunięte imię i nazwisko, firma, "
                "NIP, adres, telefon, faks i e-mail klienta, także w faksie; konfiguracja, ceny i daty zostaną. "
                "Zamówienia tego klienta z kosza zostaną usunięte na zawsze. Tego nie można cofnąć.\n\n"
                "Usunąć dane klienta z %3?")
        .arg(fax::orderCountText(int(orders.size())), lines.join(QLatin1Char('\n')),
             orders.size() == 1 ? text("tego zamówienia") : text("tych zamówień"));
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        platform::failCannotOpen(path);
    return file.readAll();
}

void tellProblem(QWidget& window, const char* message, const history::HistoryProblem& problem)
{
    const QString reason = problem.reason.isEmpty() ? text("przyczyna nieznana") : problem.reason;
    platform::showError(&window, text(message).arg(reason), problem.details);
}

// All copies are made before the cursor changes and before anything is asked of the history: an
// exception from withoutCustomerData leaves every stored order as it was and no busy cursor
// behind.
void erase(QWidget& window, history::HistoryThread& history, const std::vector<orders::OrderRecord>& orders)
{
    std::vector<orders::OrderRecord> erased;
    for (const orders::OrderRecord& order : orders)
        erased.push_back(withoutCustomerData(order));
    // Writing the file anew takes seconds in a large history: the window says it is at work.
    window.setCursor(Qt::BusyCursor);
    // The answer comes after this function has returned, so it takes the number of orders by value
    // and not the caller's list.
    history.ask(
        &window,
        [erased = std::move(erased)](history::OrderHistory& orders) { return orders.eraseCustomerData(erased); },
        [&window, count = int(orders.size())](bool done, const history::HistoryProblem& problem) {
            window.unsetCursor();
            // A reason given together with success means that the orders were changed but the file
            // still holds traces, hence three outcomes and not two.
            platform::guarded([&] {
                if (!done)
                    tellProblem(window, "Nie można usunąć danych klienta: %1.", problem);
                else if (!problem.reason.isEmpty())
                    tellProblem(window,
                                "Dane klienta usunięto z zamówień, ale plik historii nie został oczyszczony "
                                "z ich śladów: %1. Spróbuj ponownie, gdy inne programy zamkną historię.",
                                problem);
                else
                    platform::showNotice(&window,
                                         text("Usunięto dane klienta z %1.")
                                             .arg(count == 1 ? text("1 zamówienia") : text("%1 zamówień").arg(count)));
            });
        });
}

} // namespace

orders::OrderRecord withoutCustomerData(const orders::OrderRecord& order)
{
    orders::OrderRecord erased = order;
    erased.customer = {};
    erased.customerLines = {text(erasedCustomerText)};
    platform::RichEdit fax;
    orders::OrderRecord rebuilt = erased;
    // The stored fax text still names the customer; emptied here, it cannot be carried over into
    // the fax built from the blanked fields.
    rebuilt.faxRtf.clear();
    buildStoredFax(fax, rebuilt);
    // The editor saves to a file, so the fax passes through a directory of its own, which
    // QTemporaryDir deletes with its contents on return and on an exception alike.
    const QTemporaryDir scratch(QDir::tempPath() + QStringLiteral("/skarvel-XXXXXX"));
    if (!scratch.isValid())
        platform::failCannotCreate(QDir::tempPath());
    const QString faxFile = scratch.filePath(QStringLiteral("faks.rtf"));
    fax.saveToFile(faxFile);
    erased.faxRtf = fileBytes(faxFile);
    // An order that was not mailed keeps its empty PDF; otherwise the new one replaces the PDF
    // copied from the order above.
    if (!order.mailedPdf.isEmpty())
        erased.mailedPdf = fax::writeFaxPdf(*fax.document(), scratch.filePath(QStringLiteral("faks.pdf")));
    return erased;
}

void eraseCustomerData(QWidget& window, history::HistoryThread& history, std::int64_t selectedOrder)
{
    history.ask(
        &window, [selectedOrder](history::OrderHistory& orders) { return orders.customerOrders(selectedOrder); },
        [&window, &history](std::optional<std::vector<orders::OrderRecord>> orders,
                            const history::HistoryProblem& problem) {
            platform::guarded([&] {
                // An empty list is treated as a failed read, so the question is not asked about no
                // orders.
                if (!orders || orders->empty()) {
                    tellProblem(window, "Nie można odczytać zamówień klienta: %1.", problem);
                    return;
                }
                if (platform::askYesNo(&window, erasureQuestion(*orders)))
                    erase(window, history, *orders);
            });
        });
}

} // namespace history_view
