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
    }
    return QStringLiteral("o.ordered_at");
}

QString orderBy(const ListQuery& query)
{
    const QString direction = query.descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    return QStringLiteral(" ORDER BY ") + sortColumn(query.sortColumn) + direction + QStringLiteral(", o.id")
           + direction;
}

// The term whose words have the fewest postings, where reading them all costs less than reading
// orders in the sort's order until the page is full; its index. A term that begins no word at
// all matches no order.
struct DrivingTerm {
    std::optional<qsizetype> index;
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

DrivingTerm drivingTerm(const QSqlDatabase& database, const QStringList& terms, int limit, int rarePostings)
{
    std::vector<std::optional<int>> postings;
    DrivingTerm driving;
    for (qsizetype index = 0; index < terms.size(); ++index) {
        postings.push_back(postingsBegunBy(database, terms[index], mostPostings));
        if (postings.back() == 0)
            return {std::nullopt, true};
        if (postings.back() && (!driving.index || *postings.back() < *postings[std::size_t(*driving.index)]))
            driving.index = index;
    }
    if (!driving.index)
        return driving;
    const int fewest = *postings[std::size_t(*driving.index)];
    if (fewest <= rarePostings)
        return driving;
    const double orders =
        std::max(1.0, selectedValue(database, QStringLiteral("SELECT MAX(id) FROM orders")).toDouble());
    if (fewest > mostPostings || ordersScannedFor(limit, postings, orders) <= fewest)
        driving.index.reset();
    return driving;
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

// Each order read is probed for a term by its own words' index. Written as a value rather than
// EXISTS, which PostgreSQL would turn into a join that reads every word of every order.
void addSearch(Filter& filter, const QStringList& terms, std::optional<qsizetype> driving)
{
    for (qsizetype index = 0; index < terms.size(); ++index) {
        filter.conditions << (index == driving ? QStringLiteral("o.id IN (SELECT w.order_id FROM word_postings w "
                                                                "WHERE w.word >= ? AND w.word < ?)")
                                               : QStringLiteral("(SELECT 1 FROM search_words w WHERE w.order_id = "
                                                                "o.id AND w.word >= ? AND w.word < ? LIMIT 1) IS NOT "
                                                                "NULL"));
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
            .position = {query.value(8), query.value(0).toLongLong()}};
}

} // namespace

std::vector<OrderListRow> selectListPage(const QSqlDatabase& database, const ListQuery& query,
                                         const std::optional<ListPosition>& after, int limit, int rarePostings)
{
    const QStringList terms = searchTerms(query.search);
    Filter filter;
    if (!terms.isEmpty()) {
        const DrivingTerm driving = drivingTerm(database, terms, limit, rarePostings);
        if (driving.noMatch)
            return {};
        addSearch(filter, terms, driving.index);
    }
    if (after)
        addAfter(filter, query, *after);

    QSqlQuery select = prepared(database, QStringLiteral("SELECT o.id, o.ordered_at, o.plant, o.customer_name, "
                                                         "o.company, o.total_text, o.printed_at, o.mailed_at, ")
                                              + sortColumn(query.sortColumn) + QStringLiteral(" FROM orders o")
                                              + filter.sql() + orderBy(query) + QStringLiteral(" LIMIT ?"));
    for (const QVariant& value : filter.values)
        select.addBindValue(value);
    select.addBindValue(limit);
    execute(select);

    std::vector<OrderListRow> rows;
    while (select.next())
        rows.push_back(rowFrom(select));
    return rows;
}

} // namespace history
