/*
 * Puts what the history thread reports into Polish messages: a rebuilt file as a warning, pending
 * orders now recorded as a notice. tellOfHistoryChanges takes each report from the thread and
 * shows it only if there is something to tell, and orderCountText gives every count its noun in
 * the right form.
 */
#include "fax/history_notices.h"

#include "history/history_thread.h"
#include "platform/desktop/messages.h"

#include <QDir>
#include <QStringList>

namespace fax {

namespace {

// Unreadable orders named in the message itself; the details list them all.
constexpr int ordersNamed = 10;

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

QString describe(const history::UnreadableOrder& order)
{
    // The number is the one part that is always there; a date that is not valid or an empty name
    // is left out, so the shortest description is "nr 7".
    QString description = QStringLiteral("nr %1").arg(order.id);
    if (order.orderedAt.isValid())
        description +=
            QStringLiteral(" z ") + order.orderedAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    if (!order.customerName.isEmpty())
        description += QStringLiteral(", ") + order.customerName;
    return description;
}

void tellOfRebuild(QWidget* parent, const history::RebuiltHistory& rebuilt)
{
    QString message = text("Plik historii zamówień był uszkodzony. Program zbudował nową historię ze wszystkiego, "
                           "co dało się odczytać: zachowano %1.")
                          .arg(orderCountText(rebuilt.savedOrders));
    QStringList named;
    QStringList all;
    for (const history::UnreadableOrder& order : rebuilt.unreadable) {
        if (named.size() < ordersNamed)
            named << QStringLiteral("nr %1").arg(order.id);
        all << describe(order);
    }
    if (!all.isEmpty()) {
        // With 13 unreadable orders, named holds 10 and more is 3, so the list ends in " i 3
        // innych"; with 10 or fewer, more is 0 and %3 becomes empty.
        const int more = int(all.size()) - int(named.size());
        message += text(" Nie dało się odczytać: %1 (%2%3).")
                       .arg(orderCountText(int(all.size())), named.join(QStringLiteral(", ")),
                            more > 0 ? text(" i %1 innych").arg(more) : QString());
    }
    message += text(" Uszkodzony plik zachowano jako %1.").arg(QDir::toNativeSeparators(rebuilt.damagedFile));
    const QString details =
        all.isEmpty() ? QString() : text("Zamówienia, których nie dało się odczytać:\n") + all.join(QLatin1Char('\n'));
    platform::showWarning(parent, message, details);
}

} // namespace

void tellOfHistoryChanges(QWidget* parent, history::HistoryThread& history)
{
    if (const std::optional<history::RebuiltHistory> rebuilt = history.takeRebuild())
        tellOfRebuild(parent, *rebuilt);
    if (const int recorded = history.takeRecordedPending(); recorded > 0)
        platform::showNotice(parent, text("Do historii zamówień zapisano %1, których wcześniej nie dało się "
                                          "zapisać.")
                                         .arg(orderCountText(recorded)));
}

QString orderCountText(int count)
{
    // Counts ending in 2 to 4 take "zamówienia", except those ending in 12 to 14: 22 has lastTwo
    // 22 and takes it, while 112 has lastTwo 12 and keeps "zamówień", as do 0 and 21.
    const int lastDigit = count % 10;
    const int lastTwo = count % 100;
    const char* noun = "zamówień";
    if (count == 1)
        noun = "zamówienie";
    else if (lastDigit >= 2 && lastDigit <= 4 && (lastTwo < 12 || lastTwo > 14))
        noun = "zamówienia";
    return QStringLiteral("%1 ").arg(count) + text(noun);
}

} // namespace fax
