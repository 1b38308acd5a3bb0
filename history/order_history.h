// The order history: every recorded order, kept in an SQLite file or, where a setting names one,
// on a PostgreSQL server, with the same schema and behaviour. Opened at the first call, not
// before. No call throws or stops an order: a call that fails returns empty or false and leaves
// what went wrong in problem(). An order that the history refuses is kept pending in the user's
// data folder and recorded at the next call that the history answers.
#pragma once

#include "history/history_location.h"
#include "history/history_rebuild.h"
#include "history/order_list.h"
#include "history/price_list_rows.h"
#include "orders/order.h"

#include <QElapsedTimer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace history {

class PendingOrders;

// What went wrong, for the user: why, in Polish ("plik historii jest tylko do odczytu"), and
// the database's own words for the details of the message box.
struct HistoryProblem {
    QString reason;
    QString details;
    bool orderDamaged = false; // the order asked for is in a damaged part of the file
    bool keptPending = false;  // the order refused is kept, to be recorded later
};

// What a move of a history file's orders did: how many of its orders it recorded, and how many
// it went through of how many the file holds; complete when it went through them all.
struct MovedOrders {
    int recorded = 0;
    int done = 0;
    int total = 0;
    QString movedAsideTo; // where the file was renamed to, once its orders were all moved
    bool complete() const { return done == total; }
};

// How long an order lies in the bin before it is erased for good.
constexpr int daysInBin = 90;

class OrderHistory {
public:
    // Refused orders are kept in the pending folder.
    OrderHistory(HistoryLocation location, QString pendingFolder);
    ~OrderHistory();
    OrderHistory(const OrderHistory&) = delete;
    OrderHistory& operator=(const OrderHistory&) = delete;

    // Records the order in one transaction; its id, or none. An order recorded before under the
    // same key is replaced by it (keeping its id, and any later print or e-mail noted), so that
    // the order is never in neither. An order without a key is given one. Refused, the order is
    // kept pending (problem().keptPending), after the orders kept before it.
    std::optional<std::int64_t> record(const orders::OrderRecord& order);
    bool notePrinted(std::int64_t id, const QDateTime& at);
    bool noteMailed(std::int64_t id, const QDateTime& at, const QByteArray& pdf);
    // Puts the order in the bin, noting who did; it leaves the list and stays whole until it is
    // restored or erased for good.
    bool remove(std::int64_t id, const QString& removedBy);
    bool restore(std::int64_t id);
    // Erases the order for good, at once.
    bool erase(std::int64_t id);
    // Erases the customer's personal data at their request: each order given, its customer
    // erased, takes the place of the order stored under its id, all in one transaction; those in
    // the bin are erased for good instead. A history file is then written anew, so that nothing
    // erased stays in it; where that could not be done, problem() says so though the orders are
    // stored.
    bool eraseCustomerData(const std::vector<orders::OrderRecord>& withoutCustomer);
    // Erases for good the orders put in the bin before the time; how many, or none where the
    // history could not. Those that have lain there daysInBin days go when the history first
    // answers in a run.
    std::optional<int> emptyBin(const QDateTime& removedBefore);

    // The whole order, fax included; none when it is gone or cannot be read.
    std::optional<orders::OrderRecord> load(std::int64_t id);
    // The whole orders of the order's customer (history/customer_erasure.h), the order first,
    // those in the bin too; none where they cannot be read.
    std::optional<std::vector<orders::OrderRecord>> customerOrders(std::int64_t id);
    // At most `limit` customers of the newest orders whose name or company begins with the
    // typed text, ignoring case and Polish accents, each once, newest first; all customers
    // with nothing typed. Empty when there is none or no history.
    std::vector<orders::CustomerDetails> recentCustomers(const QString& typed, int limit);
    // At most `limit` rows of the list that the query selects and sorts, from its top or after
    // the position of a row read before; fewer at its end. The search matches every word typed
    // against the beginnings of the words of the customer fields and the summary, ignoring case
    // and Polish accents.
    std::vector<OrderListRow> listPage(const ListQuery& query, const std::optional<ListPosition>& after, int limit);
    // Writes every order that the query lists, in its sort, to the file as CSV
    // (history/orders_csv.h), replacing it whole or leaving it as it was; how many orders.
    std::optional<int> exportList(const ListQuery& query, const QString& file);
    // A copy of a history file as it stands, consistent however others write meanwhile, that
    // only the user can read; it replaces the file named whole, or leaves it as it was. A history
    // on a server is copied by its administrator.
    bool backUp(const QString& file);

    // Records every order of the history file that this history does not hold yet (by its key),
    // with its choices, fax, times and salesperson, ordersMovedTogether to a transaction, and tells
    // progress(done, total) after each; a progress that answers false stops the move there, to be
    // started again later without doubling an order. With renameWhenDone, the file whose orders
    // are all moved is renamed "historia-przeniesiona-<date>.sqlite". None where the file cannot
    // be read or this history refuses the orders.
    std::optional<MovedOrders> moveFrom(const QString& file, bool renameWhenDone,
                                        const std::function<bool(int done, int total)>& progress);

    // The price list files kept in the history for every computer that shares it (an office's
    // server), by name; none where they cannot be read.
    std::optional<std::vector<StoredPriceList>> storedPriceLists();
    // Keeps the file under the list's name, in place of one kept under it before.
    bool keepPriceList(const StoredPriceList& list, const QString& loadedBy);
    bool dropPriceList(const QString& name);

    // Called after every change this object made to the history (an order recorded, replaced,
    // noted or removed), so that a list of it can show the change at once.
    void setChangeListener(std::function<void()> listener);

    // Records the orders kept pending, oldest first, if the history takes them. Other calls
    // that the history answers do it too, but no sooner than 30 s after it last refused them.
    void recordPending();

    const HistoryProblem& problem() const;
    // Set once, when a damaged file was rebuilt: what was saved and where the damaged file lies.
    // Taking it clears it.
    std::optional<RebuiltHistory> takeRebuild();
    // How many pending orders have been recorded since it was last taken.
    int takeRecordedPending();

private:
    // What a write returned, after the listener has heard of it where it changed the history.
    template <typename Result>
    Result changed(Result result);

    // Makes the change in one transaction; whether it was made.
    template <typename Change>
    bool applied(Change change);

    // Records what is pending, if anything is; false where the history refused it.
    bool recordPendingFirst();
    // The call's result, after the pending orders, now that the history has answered.
    template <typename Result>
    Result answered(Result result);

    class Store;
    std::unique_ptr<Store> m_store;
    std::unique_ptr<PendingOrders> m_pending;
    std::function<void()> m_changeListener;
    int m_recordedPending = 0;
    bool m_binEmptied = false;
    QElapsedTimer m_pendingRefused; // since the history last refused the pending orders
};

} // namespace history
