#include "history/order_list_query.h"

#include "history/search_words.h"
#include "history/sql_statement.h"
#include "history/word_index.h"

#include <QStringList>
#include <QVariantList>

#include <algorithm>
#include <optional>
#include <vector>

namespace history {

namespace {

// Plants sort by their keys, which are in the order of their captions.
QString sortColumn(ListColumn column)
{
    switch (column) {
    case ListColumn::OrderedAt:
        return QStringLiteral("o.ordered_at");
    case ListColumn::Plant:
        return QStringLiteral("o.plant");
    case ListColumn::CustomerName:
        return QStringLiteral("o.name_sort");
    case ListColumn::Company:
        return QStringLiteral("o.company_sort");
    case ListColumn::Total:
        return QStringLiteral("o.total_units");
    case ListColumn::Sent:
        return QStringLiteral("o.sent_at");
    case ListColumn::Salesperson:
        return QStringLiteral("o.salesperson_sort");
    case ListColumn::Removed:
        return QStringLiteral("o.removed_at");
    }
    return QStringLiteral("o.ordered_at");
}

QString orderBy(const ListQuery& query)
{
    const QString direction = query.descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    return QStringLiteral(" ORDER BY ") + sortColumn(query.sortColumn) + direction + QStringLiteral(", o.id")
           + direction;
}

// What a posting read costs beside probing an order for a term by its own words: reading a run of
// postings is a sequential read of an index, a probe a descent into one.
constexpr double probesPerPosting = 1.0 / 20;
// What reading an order found through postings, and probing it, costs beside an order read in the
// sort's order: the orders found lie scattered over the table and its words' index, where those
// read in order lie together, so that once the history outgrows the server's cache, each of them
// is a read of its own.
constexpr double scatteredReadCost = 4;

// The terms whose postings are read and intersected, the rarest first; none where the orders are
// read in the sort's order. A term that begins no word at all matches no order.
struct SearchPlan {
    std::vector<qsizetype> intersected;
    bool noMatch = false;
};

// How many orders are read in the sort's order to fill a page, where the terms' words fall on
// orders independently of each other; a common word on nearly every order.
double ordersScannedFor(int limit, const std::vector<std::optional<int>>& postings, double orders)
{
    double share = 1.0;
    for (const std::optional<int>& count : postings) {
        if (count)
            share *= std::min(1.0, double(*count) / orders);
    }
    return double(limit) / std::max(share, 1.0 / orders);
}

// The listed terms, rarest first, taken into the intersection while reading a term's postings
// costs less than probing the orders found so far for it; its cost in probes, reading the orders
// it finds and probing them for the other terms included.
struct Intersection {
    std::vector<qsizetype> terms;
    double cost = 0;
};

Intersection cheapestIntersection(const std::vector<std::optional<int>>& postings, double orders)
{
    std::vector<qsizetype> listed;
    for (qsizetype index = 0; index < qsizetype(postings.size()); ++index) {
        if (postings[std::size_t(index)])
            listed.push_back(index);
    }
    std::sort(listed.begin(), listed.end(), [&postings](qsizetype one, qsizetype other) {
        return *postings[std::size_t(one)] < *postings[std::size_t(other)];
    });
    Intersection intersection;
    double found = orders;
    for (const qsizetype index : listed) {
        const double count = *postings[std::size_t(index)];
        if (!intersection.terms.empty() && count * probesPerPosting >= found)
            break;
        intersection.terms.push_back(index);
        intersection.cost += count * probesPerPosting;
        found *= count / orders;
    }
    // Each order found is read from the orders, as a probe reads a word, and probed for the rest.
    intersection.cost += found * double(postings.size() - intersection.terms.size() + 1) * scatteredReadCost;
    return intersection;
}

SearchPlan planSearch(const QSqlDatabase& database, const QStringList& terms, int limit, int rarePostings)
{
    std::vector<std::optional<int>> postings;
    for (const QString& term : terms) {
        postings.push_back(postingsBegunBy(database, term));
        if (postings.back() == 0)
            return {{}, true};
    }
    const double orders =
        std::max(1.0, selectedValue(database, QStringLiteral("SELECT MAX(id) FROM orders")).toDouble());
    const Intersection intersection = cheapestIntersection(postings, orders);
    if (intersection.terms.empty())
        return {};
    const bool rare = *postings[std::size_t(intersection.terms.front())] <= rarePostings;
    if (!rare && ordersScannedFor(limit, postings, orders) * double(terms.size()) <= intersection.cost)
        return {};
    return {intersection.terms};
}

// The conditions of a WHERE clause, ANDed, with the values they bind in order.
struct Filter {
    QStringList conditions;
    QVariantList values;

    QString sql() const
    {
        return conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    }
};

// The orders in every intersected term's postings; each of them, or each order read in the sort's
// order, probed for the other terms by its own words' index. The probe is written as a value
// rather than EXISTS, which PostgreSQL would turn into a join that reads every word of every order.
void addSearch(Filter& filter, const QStringList& terms, const std::vector<qsizetype>& intersected)
{
    QStringList postings;
    for (const qsizetype index : intersected) {
        postings << QStringLiteral("SELECT order_id FROM word_postings WHERE word >= ? AND word < ?");
        filter.values << terms[index] << termRangeEnd(terms[index]);
    }
    if (!postings.isEmpty())
        filter.conditions << QStringLiteral("o.id IN (") + postings.join(QStringLiteral(" INTERSECT "))
                                 + QStringLiteral(")");
    for (qsizetype index = 0; index < terms.size(); ++index) {
        if (std::find(intersected.begin(), intersected.end(), index) != intersected.end())
            continue;
        filter.conditions << QStringLiteral("(SELECT 1 FROM search_words w WHERE w.order_id = o.id AND w.word >= ? "
                                            "AND w.word < ? LIMIT 1) IS NOT NULL");
        filter.values << terms[index] << termRangeEnd(terms[index]);
    }
}

// Only the rows after the position in the sort, so that a page goes on exactly after the last
// row shown, whatever other copies recorded or removed meanwhile.
void addAfter(Filter& filter, const ListQuery& query, const ListPosition& after)
{
    const QString column = sortColumn(query.sortColumn);
    const QString beyond = query.descending ? QStringLiteral(" < ?") : QStringLiteral(" > ?");
    filter.conditions << QStringLiteral("(") + column + beyond + QStringLiteral(" OR (") + column
                             + QStringLiteral(" = ? AND o.id") + beyond + QStringLiteral("))");
    filter.values << after.sortValue << after.sortValue << qint64(after.id);
}

QDateTime timeOrNull(const QVariant& value)
{
    return value.isNull() ? QDateTime() : QDateTime::fromMSecsSinceEpoch(value.toLongLong());
}

OrderListRow rowFrom(const QSqlQuery& query)
{
    return {.id = query.value(0).toLongLong(),
            .orderedAt = QDateTime::fromMSecsSinceEpoch(query.value(1).toLongLong()),
            // The schema admits only the plants this program knows.
            .plant = orders::plantFromKey(query.value(2).toString()).value_or(orders::Plant::AirHandlingUnit),
            .customerName = query.value(3).toString(),
            .company = query.value(4).toString(),
            .totalText = query.value(5).toString(),
            .printedAt = timeOrNull(query.value(6)),
            .mailedAt = timeOrNull(query.value(7)),
            .salesperson = query.value(8).toString(),
            .removedAt = timeOrNull(query.value(9)),
            .removedBy = query.value(10).toString(),
            .position = {query.value(11), query.value(0).toLongLong()}};
}

} // namespace

namespace {

// The rows of a page; with `whole`, the customer's other fields and the total's amount too,
// read after the sort's value.
template <typename Row, typename ReadRow>
std::vector<Row> selectRows(const QSqlDatabase& database, const ListQuery& query,
                            const std::optional<ListPosition>& after, int limit, int rarePostings, bool whole,
                            ReadRow readRow)
{
    const QStringList terms = searchTerms(query.search);
    Filter filter;
    filter.conditions << (query.inBin ? QStringLiteral("o.removed_at IS NOT NULL")
                                      : QStringLiteral("o.removed_at IS NULL"));
    if (!terms.isEmpty()) {
        const SearchPlan plan = planSearch(database, terms, limit, rarePostings);
        if (plan.noMatch)
            return {};
        addSearch(filter, terms, plan.intersected);
    }
    if (after)
        addAfter(filter, query, *after);

    const QString wholeColumns =
        whole ? QStringLiteral(", o.tax_number, o.address, o.phone, o.fax, o.email, o.total_units") : QString();
    QSqlQuery select =
        prepared(database, QStringLiteral("SELECT o.id, o.ordered_at, o.plant, o.customer_name, "
                                          "o.company, o.total_text, o.printed_at, o.mailed_at, "
                                          "o.salesperson, o.removed_at, o.removed_by, ")
                               + sortColumn(query.sortColumn) + wholeColumns + QStringLiteral(" FROM orders o")
                               + filter.sql() + orderBy(query) + QStringLiteral(" LIMIT ?"));
    for (const QVariant& value : filter.values)
        select.addBindValue(value);
    select.addBindValue(limit);
    execute(select);

    std::vector<Row> rows;
    while (select.next())
        rows.push_back(readRow(select));
    return rows;
}

} // namespace

std::vector<OrderListRow> selectListPage(const QSqlDatabase& database, const ListQuery& query,
                                         const std::optional<ListPosition>& after, int limit, int rarePostings)
{
    return selectRows<OrderListRow>(database, query, after, limit, rarePostings, false, rowFrom);
}

std::vector<ExportedOrder> selectExportPage(const QSqlDatabase& database, const ListQuery& query,
                                            const std::optional<ListPosition>& after, int limit)
{
    return selectRows<ExportedOrder>(
        database, query, after, limit, defaultRarePostings, true, [](const QSqlQuery& select) {
            ExportedOrder order{rowFrom(select), {}, {}};
            order.customer = {order.row.customerName,      order.row.company,           select.value(12).toString(),
                              select.value(13).toString(), select.value(14).toString(), select.value(15).toString(),
                              select.value(16).toString()};
            order.total = pricing::Money::fromUnits(select.value(17).toLongLong());
            return order;
        });
}

} // namespace history
