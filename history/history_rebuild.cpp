/*
 * Salvages orders from a damaged SQLite history in two passes: it gathers ids from the table and
 * from the date index, stepping over stretches that cannot be read, then reads each order by id
 * and writes the whole ones to the rebuilt history in batches. Read failures on the damaged side
 * become empty results near the query, while write failures pass to the caller.
 */
#include "history/history_rebuild.h"

#include "history/order_rows.h"
#include "history/sql_statement.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <set>

namespace history {

namespace {

constexpr int idsPerRead = 1000;
constexpr int ordersPerTransaction = 200;
// Half the range keeps the doubling in endOfDamage from overflowing: a sum after + step below this
// limit still fits 64 bits once step is doubled.
constexpr std::int64_t largestId = std::numeric_limits<std::int64_t>::max() / 2;

// The ids after the given one, up to idsPerRead of them, by the table itself or by an index
// that holds them; none where that part of the file cannot be read.
std::optional<std::vector<std::int64_t>> idsAfter(const QSqlDatabase& damaged, const QString& source,
                                                  std::int64_t after)
{
    try {
        QSqlQuery query = prepared(
            damaged,
            QStringLiteral("SELECT id FROM orders %1 WHERE id > ? ORDER BY id LIMIT %2").arg(source).arg(idsPerRead));
        query.addBindValue(qint64(after));
        execute(query);
        std::vector<std::int64_t> ids;
        while (query.next())
            ids.push_back(query.value(0).toLongLong());
        // next() returns false at a read error as well as after the last row; only the error tells
        // them apart, and a partial page is dropped.
        if (query.lastError().isValid())
            return std::nullopt;
        return ids;
    } catch (const SqlFailure&) {
        return std::nullopt;
    }
}

// The least id past which the ids can be read again, where `after` itself cannot be read past:
// the damaged stretch is stepped over, doubling the step, then narrowed down to its end.
std::optional<std::int64_t> endOfDamage(const QSqlDatabase& damaged, const QString& source, std::int64_t after)
{
    // If reading succeeds only past 113 and after is 100, the probes 101, 102, 104 and 108 fail
    // and 116 succeeds. The search between 108 and 116 then tries 112, 114 and 113, and returns
    // 113.
    std::int64_t step = 1;
    while (after + step < largestId && !idsAfter(damaged, source, after + step))
        step *= 2;
    if (after + step >= largestId)
        return std::nullopt;
    // The last failed probe, or after itself where the first step succeeded, as 1 / 2 is 0.
    std::int64_t unreadable = after + step / 2;
    std::int64_t readable = after + step;
    while (readable - unreadable > 1) {
        const std::int64_t middle = unreadable + (readable - unreadable) / 2;
        (idsAfter(damaged, source, middle) ? readable : unreadable) = middle;
    }
    return readable;
}

// Every id that the table or the index by date still names.
std::set<std::int64_t> readableIds(const QSqlDatabase& damaged)
{
    std::set<std::int64_t> ids;
    for (const QString& source : {QStringLiteral("NOT INDEXED"), QStringLiteral("INDEXED BY orders_by_ordered_at")}) {
        std::int64_t after = 0;
        while (true) {
            const std::optional<std::vector<std::int64_t>> read = idsAfter(damaged, source, after);
            if (!read) {
                const std::optional<std::int64_t> past = endOfDamage(damaged, source, after);
                // Nothing further on can be read: this source is given up, but the ids it gave so
                // far are kept.
                if (!past)
                    break;
                after = *past;
                continue;
            }
            ids.insert(read->begin(), read->end());
            if (int(read->size()) < idsPerRead)
                break;
            // Only a full page gets here, so back() has an element.
            after = read->back();
        }
    }
    return ids;
}

std::optional<orders::OrderRecord> readWhole(const QSqlDatabase& damaged, std::int64_t id)
{
    try {
        // An empty result and a failed read come out the same, so either way the caller lists the
        // id as unreadable.
        return selectOrder(damaged, id);
    } catch (const SqlFailure&) {
        return std::nullopt;
    }
}

UnreadableOrder describe(const QSqlDatabase& damaged, std::int64_t id)
{
    // The id is known in any case; a failed read or a missing row leaves the date and name empty.
    UnreadableOrder order{id, {}, {}};
    try {
        QSqlQuery row = prepared(damaged, QStringLiteral("SELECT ordered_at, customer_name FROM orders WHERE id = ?"));
        row.addBindValue(qint64(id));
        execute(row);
        if (row.next()) {
            order.orderedAt = QDateTime::fromMSecsSinceEpoch(row.value(0).toLongLong());
            order.customerName = row.value(1).toString();
        }
    } catch (const SqlFailure&) {
    }
    return order;
}

void writeBatch(const QSqlDatabase& rebuilt, const SqlDialect& dialect, const std::vector<orders::OrderRecord>& batch)
{
    WriteTransaction transaction(rebuilt, dialect);
    for (const orders::OrderRecord& order : batch)
        copyOrder(rebuilt, order);
    transaction.commit();
}

} // namespace

RebuiltHistory copyReadableOrders(const QSqlDatabase& damaged, const QSqlDatabase& rebuilt, const SqlDialect& dialect)
{
    RebuiltHistory result;
    std::vector<orders::OrderRecord> batch;
    for (const std::int64_t id : readableIds(damaged)) {
        std::optional<orders::OrderRecord> order = readWhole(damaged, id);
        if (!order) {
            result.unreadable.push_back(describe(damaged, id));
            continue;
        }
        batch.push_back(std::move(*order));
        if (int(batch.size()) == ordersPerTransaction) {
            writeBatch(rebuilt, dialect, batch);
            // Counted only once the batch is committed.
            result.savedOrders += int(batch.size());
            batch.clear();
        }
    }
    // The remainder: 450 whole orders go in as 200, 200 and 50.
    if (!batch.empty()) {
        writeBatch(rebuilt, dialect, batch);
        result.savedOrders += int(batch.size());
    }
    return result;
}

} // namespace history
