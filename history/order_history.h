// The order history: every recorded order, kept in an SQLite file or, where a setting names one,
// on a PostgreSQL server, with the same schema and behaviour. Opened at the first call, not
// before. No call throws or stops an order: a call that fails returns empty or false and leaves
// what went wrong in problem().
#pragma once

#include "history/history_location.h"
#include "history/order_list.h"
#include "orders/order.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace history {

// What went wrong, for the user: why, in Polish ("plik historii jest tylko do odczytu"), and
// the database's own words for the details of the message box.
struct HistoryProblem {
    QString reason;
    QString details;
};

class OrderHistory {
public:
    explicit OrderHistory(HistoryLocation location);
    ~OrderHistory();
    OrderHistory(const OrderHistory&) = delete;
    OrderHistory& operator=(const OrderHistory&) = delete;

    // Records the order in one transaction; its id, or none.
    std::optional<std::int64_t> record(const orders::OrderRecord& order);
    // Puts the order in the place of the order with this id, keeping the id, in one transaction:
    // if it fails, the earlier order stays as it was.
    bool replace(std::int64_t id, const orders::OrderRecord& order);
    bool notePrinted(std::int64_t id, const QDateTime& at);
    bool noteMailed(std::int64_t id, const QDateTime& at, const QByteArray& pdf);
    bool remove(std::int64_t id);

    // The whole order, fax included; none when it is gone or cannot be read.
    std::optional<orders::OrderRecord> load(std::int64_t id);
    // At most `limit` customers of the newest orders whose name or company begins with the
    // typed text, ignoring case and Polish accents, each once, newest first; all customers
    // with nothing typed. Empty when there is none or no history.
    std::vector<orders::CustomerDetails> recentCustomers(const QString& typed, int limit);
    // At most `limit` rows of the list that the query selects and sorts, from its top or after
    // the position of a row read before; fewer at its end. The search matches every word typed
    // against the beginnings of the words of the customer fields and the summary, ignoring case
    // and Polish accents.
    std::vector<OrderListRow> listPage(const ListQuery& query, const std::optional<ListPosition>& after, int limit);

    // Called after every change this object made to the history (an order recorded, replaced,
    // noted or removed), so that a list of it can show the change at once.
    void setChangeListener(std::function<void()> listener);

    const HistoryProblem& problem() const;
    // Set once, when opening found a damaged file and moved it aside: where it now lies.
    // Taking it clears it.
    QString takeMovedAsideFile();

private:
    // What a write returned, after the listener has heard of it where it changed the history.
    template <typename Result>
    Result changed(Result result);

    class Store;
    std::unique_ptr<Store> m_store;
    std::function<void()> m_changeListener;
};

} // namespace history
