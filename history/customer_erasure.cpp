/*
 * Finds the orders of one customer and puts erased versions in their place, so that the customer's
 * data can leave the history. The search reads the given order's tax digits and name keys, gathers
 * matches by either, and merges them into one list without repeats. Storing handles one order at a
 * time and deletes before it copies, so only the caller's transaction keeps an order from being
 * lost between the two. Compacting belongs after that transaction has ended, because SQLite
 * refuses VACUUM inside one.
 */
#include "history/customer_erasure.h"

#include "history/order_rows.h"

#include "history/history_fault.h"
#include "history/search_words.h"
#include "history/sql_statement.h"
#include "history/word_index.h"

#include <QStringList>

#include <algorithm>

namespace history {

namespace {

struct Customer {
    QString taxDigits, nameKey, companyKey;
};

Customer customerOf(const QSqlDatabase& database, std::int64_t id)
{
    QSqlQuery query = prepared(database, QStringLiteral("SELECT tax_number, name_key, company_key FROM orders "
                                                        "WHERE id = ?"));
    query.addBindValue(qint64(id));
    execute(query);
    if (!query.next())
        throw orderGone();
    // A null column reads as an empty string, so an order without a tax number gets empty
    // taxDigits, which the search takes as having none.
    return {digitsOnly(query.value(0).toString()), query.value(1).toString(), query.value(2).toString()};
}

// The orders among the candidates whose tax number's digits are the ones given.
std::vector<std::int64_t> withTaxDigits(const QSqlDatabase& database, const std::vector<std::int64_t>& candidates,
                                        const QString& digits)
{
    std::vector<std::int64_t> ids;
    QSqlQuery query = prepared(database, QStringLiteral("SELECT tax_number FROM orders WHERE id = ?"));
    for (const std::int64_t candidate : candidates) {
        query.addBindValue(qint64(candidate));
        execute(query);
        // The candidates only narrow the search; the whole digit string must be equal, so 12345
        // does not match 123456. A candidate whose row is gone is skipped.
        if (query.next() && digitsOnly(query.value(0).toString()) == digits)
            ids.push_back(candidate);
        query.finish();
    }
    return ids;
}

// SQL compares the keys, but the tax number is judged here by its digits: one stored as a lone
// dash counts as none. A namesake with a tax number is left out.
std::vector<std::int64_t> namedWithoutTaxNumber(const QSqlDatabase& database, const Customer& customer)
{
    QSqlQuery query = prepared(database, QStringLiteral("SELECT id, tax_number FROM orders "
                                                        "WHERE name_key = ? AND company_key = ?"));
    query.addBindValue(customer.nameKey);
    query.addBindValue(customer.companyKey);
    execute(query);
    std::vector<std::int64_t> ids;
    while (query.next()) {
        if (digitsOnly(query.value(1).toString()).isEmpty())
            ids.push_back(query.value(0).toLongLong());
    }
    return ids;
}

} // namespace

std::vector<std::int64_t> sameCustomerOrders(const QSqlDatabase& database, std::int64_t id)
{
    const Customer customer = customerOf(database, id);
    std::vector<std::int64_t> ids;
    // Empty digits would equal those of any candidate without a tax number and so join strangers'
    // orders.
    if (!customer.taxDigits.isEmpty())
        ids = withTaxDigits(database, ordersHolding(database, customer.taxDigits), customer.taxDigits);
    // A customer with neither name nor company is nobody to find again: the order stands alone.
    if (!customer.nameKey.isEmpty() || !customer.companyKey.isEmpty()) {
        const std::vector<std::int64_t> named = namedWithoutTaxNumber(database, customer);
        ids.insert(ids.end(), named.begin(), named.end());
    }
    // Sorting comes first because unique drops only neighbouring repeats. For id 7 and matches 3,
    // 9, 7 the list becomes 9, 7, 3, then 9, 3, and finally 7, 9, 3: the given order stands once,
    // at the front, whether or not it was found.
    std::sort(ids.begin(), ids.end(), std::greater<>());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    std::erase(ids, id);
    ids.insert(ids.begin(), id);
    return ids;
}

void storeErasedCustomer(const QSqlDatabase& database, const orders::OrderRecord& withoutCustomer)
{
    QSqlQuery state = prepared(database, QStringLiteral("SELECT removed_at FROM orders WHERE id = ?"));
    state.addBindValue(qint64(withoutCustomer.id));
    execute(state);
    if (!state.next())
        return;
    // The stored row decides whether the order is in the bin, not the record passed in.
    const bool inBin = !state.value(0).isNull();
    state.finish();
    deleteOrder(database, withoutCustomer.id);
    if (inBin)
        return;
    orders::OrderRecord listed = withoutCustomer;
    listed.removedAt = {};
    listed.removedBy.clear();
    copyOrder(database, listed);
}

bool compactFile(const QSqlDatabase& database)
{
    execute(database, QStringLiteral("VACUUM"));
    // In WAL mode VACUUM writes the new pages to the journal, so the checkpoint must follow it: it
    // copies them into the file and cuts the journal to zero length.
    QSqlQuery checkpoint = prepared(database, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    execute(checkpoint);
    // Its first column is 1 where the checkpoint could not complete.
    return checkpoint.next() && checkpoint.value(0).toInt() == 0;
}

} // namespace history
