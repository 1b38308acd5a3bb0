/*
 * Turns generated orders into table rows, gathers the rows by table and writes them out a round at
 * a time. writeOrders drives it: it reads the indexes and keys from the database's own catalogue,
 * drops them, writes the rounds, derives the word tables from search_words with SQL, and only then
 * makes the indexes and keys again. The driver's name picks the path at each fork: libpq's COPY on
 * the connection that Qt holds, or bound INSERTs in one transaction a round.
 */
#include "bench/bulk_history.h"

#include "history/order_rows.h"
#include "history/search_words.h"
#include "history/sql_statement.h"
#include "history/word_index.h"

#include <QSqlDriver>
#include <QSqlError>

#include <libpq-fe.h>

#include <algorithm>
#include <memory>

namespace bench {

namespace {

// Orders to a round of COPY statements: a few megabytes to each.
constexpr int ordersPerRound = 5000;

// Raises libpq's errors as the exception type that the header promises. Being noreturn, it lets a
// caller go on after its check as if the condition held.
[[noreturn]] void fail(const QString& what)
{
    throw history::SqlFailure{QSqlError(what, {}, QSqlError::StatementError)};
}

// Qt's PostgreSQL driver hands out its libpq connection as the handle.
PGconn* connectionOf(const QSqlDatabase& database)
{
    const QVariant handle = database.driver()->handle();
    // Checked before the handle is read, since the cast below takes it for a PGconn* and another
    // driver's handle would be read as the wrong type.
    if (database.driverName() != QLatin1String("QPSQL") || !handle.isValid())
        fail(QStringLiteral("not a PostgreSQL connection"));
    // The variant holds the pointer itself, so its data is the address of a PGconn*. The
    // connection stays the driver's: it is borrowed here and must not be closed.
    return *static_cast<PGconn* const*>(handle.constData());
}

// COPY's text format ends a field at a tab and a row at a newline, and starts an escape at a
// backslash, so none of these may stand raw in a value. Going byte by byte is enough, as no byte
// of a multi-byte UTF-8 character equals one of these.
QByteArray escaped(const QByteArray& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// A value in COPY's text format.
QByteArray copyText(const QVariant& value)
{
    // A null is a bare \N. A text that reads \N has its backslash doubled by escaped(), so the two
    // stay apart.
    if (value.isNull())
        return "\\N";
    switch (value.typeId()) {
    case QMetaType::QByteArray:
        // Two backslashes are sent, because COPY takes one away and bytea's hex form needs the
        // other: the bytes 7B 5C go out as \\x7b5c.
        return "\\\\x" + value.toByteArray().toHex();
    case QMetaType::Bool:
        return value.toBool() ? "t" : "f";
    default:
        return escaped(value.toString().toUtf8());
    }
}

// One table's rows of a round.
struct TableBatch {
    QString table;
    QStringList columns;
    std::vector<QVariantList> rows;
};

// Owns the result, so it is freed when this throws too. A null result counts as a fatal error in
// libpq and so fails here as well.
void checked(PGconn* connection, PGresult* result, ExecStatusType expected)
{
    const std::unique_ptr<PGresult, decltype(&PQclear)> owned(result, PQclear);
    if (PQresultStatus(result) != expected)
        fail(QString::fromUtf8(PQerrorMessage(connection)));
}

void copyIn(PGconn* connection, const TableBatch& batch)
{
    QByteArray lines;
    for (const QVariantList& row : batch.rows) {
        // A row of 7 and "ab" becomes 7, a tab, ab and a newline.
        for (qsizetype column = 0; column < row.size(); ++column) {
            lines += copyText(row[column]);
            lines += column + 1 < row.size() ? '\t' : '\n';
        }
    }
    const QByteArray statement =
        QStringLiteral("COPY %1 (%2) FROM STDIN").arg(batch.table, batch.columns.join(QStringLiteral(", "))).toUtf8();
    checked(connection, PQexec(connection, statement.constData()), PGRES_COPY_IN);
    // libpq takes the length as an int, so one table's share of a round must stay under 2 GiB. The
    // null message ends the copy normally; a text there would make the server abandon it.
    if (PQputCopyData(connection, lines.constData(), int(lines.size())) != 1 || PQputCopyEnd(connection, nullptr) != 1)
        fail(QString::fromUtf8(PQerrorMessage(connection)));
    // The server's verdict on the rows comes only here, so a value it rejects shows now and not
    // when the data is sent.
    checked(connection, PQgetResult(connection), PGRES_COMMAND_OK);
    // libpq takes no new command until PQgetResult has returned null, and Qt's driver goes on
    // using this connection.
    while (PGresult* rest = PQgetResult(connection))
        PQclear(rest);
}

void insertInto(const QSqlDatabase& database, const TableBatch& batch)
{
    // Three columns give VALUES (?, ?, ?). Values are bound by position, starting again at the
    // first placeholder after each execution.
    QSqlQuery insert = history::prepared(
        database, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(batch.table, batch.columns.join(QStringLiteral(", ")),
                           QStringList(batch.columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))));
    for (const QVariantList& row : batch.rows) {
        for (const QVariant& value : row)
            insert.addBindValue(value);
        history::execute(insert);
    }
}

// A driver other than QPSQL is treated as SQLite by the callers.
bool onServer(const QSqlDatabase& database)
{
    return database.driverName() == QLatin1String("QPSQL");
}

// Writes the batches, each in its table, and empties them.
void writeBatches(const QSqlDatabase& database, std::vector<TableBatch>& batches)
{
    if (onServer(database)) {
        PGconn* connection = connectionOf(database);
        for (const TableBatch& batch : batches)
            copyIn(connection, batch);
    } else {
        // Without a transaction around the round, SQLite would commit after each row. The commit
        // is reached only if no insert throws.
        history::WriteTransaction transaction(database, history::dialectOf(history::Backend::Sqlite));
        for (const TableBatch& batch : batches)
            insertInto(database, batch);
        transaction.commit();
    }
    // The tables, their columns and their order stay, so the next round finds its batches ready.
    for (TableBatch& batch : batches)
        batch.rows.clear();
}

// The statements that set aside the tables' indexes and keys, and those that make them again:
// foreign keys before the keys they name are dropped, after them made. The orders' own key
// stays: it is filled in order, and the foreign keys name it.
struct SetAside {
    QStringList drop, make;
};

SetAside serverIndexesAndKeys(const QSqlDatabase& database)
{
    SetAside setAside;
    QStringList makeForeignKeys;
    // True sorts after false, so the descending order puts the foreign keys first.
    QSqlQuery keys = history::prepared(
        database, QStringLiteral("SELECT format('ALTER TABLE %s DROP CONSTRAINT %I', conrelid::regclass, conname), "
                                 "format('ALTER TABLE %s ADD CONSTRAINT %I %s', conrelid::regclass, conname, "
                                 "pg_get_constraintdef(oid)), contype = 'f' FROM pg_constraint WHERE connamespace = "
                                 "'public'::regnamespace AND contype IN ('p', 'u', 'f') AND conname <> 'orders_pkey' "
                                 "ORDER BY contype = 'f' DESC"));
    history::execute(keys);
    while (keys.next()) {
        setAside.drop << keys.value(0).toString();
        (keys.value(2).toBool() ? makeForeignKeys : setAside.make) << keys.value(1).toString();
    }
    // An index that backs a constraint goes and comes back with it, and DROP INDEX would refuse
    // it, so these are left out.
    QSqlQuery indexes = history::prepared(
        database, QStringLiteral("SELECT format('DROP INDEX %I', indexname), indexdef FROM pg_indexes i WHERE "
                                 "schemaname = 'public' AND NOT EXISTS (SELECT 1 FROM pg_constraint c WHERE "
                                 "c.conindid = format('%I', i.indexname)::regclass)"));
    history::execute(indexes);
    while (indexes.next()) {
        setAside.drop << indexes.value(0).toString();
        setAside.make.prepend(indexes.value(1).toString());
    }
    setAside.make << makeForeignKeys;
    return setAside;
}

// SQLite's keys are its tables' own; only the indexes beside them go.
SetAside fileIndexes(const QSqlDatabase& database)
{
    SetAside setAside;
    // An index that SQLite made itself for a key has no SQL text and cannot be dropped, hence the
    // NOT NULL.
    QSqlQuery indexes = history::prepared(database, QStringLiteral("SELECT 'DROP INDEX ' || name, sql FROM "
                                                                   "sqlite_master WHERE type = 'index' AND sql IS "
                                                                   "NOT NULL"));
    history::execute(indexes);
    while (indexes.next()) {
        setAside.drop << indexes.value(0).toString();
        setAside.make << indexes.value(1).toString();
    }
    return setAside;
}

void executeAll(const QSqlDatabase& database, const QStringList& statements)
{
    for (const QString& statement : statements)
        history::execute(database, statement);
}

// The words of every order, those in a share of the orders that makes them common listed as
// such and the others by word: as the history lists them once it has listed them again.
void indexWords(const QSqlDatabase& database, int count)
{
    // The common words must be listed first, because the postings leave them out. The counts are
    // taken from the postings, so a common word has neither postings nor a count.
    history::execute(database, QStringLiteral("INSERT INTO common_words (word) SELECT word FROM search_words "
                                              "GROUP BY word HAVING count(*) >= %1")
                                   .arg(history::commonWordThreshold(count)));
    history::execute(database, QStringLiteral("INSERT INTO word_postings (word, order_id) SELECT word, order_id "
                                              "FROM search_words WHERE word NOT IN (SELECT word FROM common_words) "
                                              "ORDER BY word, order_id"));
    history::execute(database, QStringLiteral("INSERT INTO word_counts (word, orders) SELECT word, count(*) FROM "
                                              "word_postings GROUP BY word"));
}

} // namespace

void writeOrders(const QSqlDatabase& database, OfficeHistory& office, int count)
{
    const SetAside setAside = onServer(database) ? serverIndexesAndKeys(database) : fileIndexes(database);
    executeAll(database, setAside.drop);

    std::vector<TableBatch> batches;
    for (int number = 0; number < count; ++number) {
        const orders::OrderRecord order = office.order(number, count);
        const history::OrderKeys keys = history::orderKeys(order);
        const std::int64_t id = number + 1;
        std::vector<history::TableRow> rows = history::orderPartRows(order, id);
        // The order's own row leads, so that its table becomes the first batch and is written
        // before the rows that name the order.
        rows.insert(rows.begin(), history::orderRow(order, keys, id));
        for (const QString& word : keys.searchWords)
            rows.push_back({QStringLiteral("search_words"),
                            {QStringLiteral("order_id"), QStringLiteral("word")},
                            {qint64(id), word}});
        for (history::TableRow& row : rows) {
            // A table's first row opens its batch and gives it its columns. Later rows add only
            // their values, so a table's rows must all list the same columns in the same order.
            auto batch = std::find_if(batches.begin(), batches.end(),
                                      [&row](const TableBatch& each) { return each.table == row.table; });
            if (batch == batches.end())
                batch = batches.insert(batches.end(), {row.table, row.columns, {}});
            batch->rows.push_back(std::move(row.values));
        }
        // With 12000 orders the batches are written after 5000, 10000 and 12000.
        if ((number + 1) % ordersPerRound == 0 || number + 1 == count)
            writeBatches(database, batches);
    }
    // Done before the indexes are made, so that the word tables are filled without them too.
    indexWords(database, count);
    // Gives the index builds below more memory; it holds for the session, so also after this
    // function.
    if (onServer(database))
        history::execute(database, QStringLiteral("SET maintenance_work_mem = '512MB'"));
    executeAll(database, setAside.make);
    // The ids were given outright, so the sequence has not moved. This makes the next order get
    // count + 1.
    if (onServer(database))
        history::execute(database,
                         QStringLiteral("SELECT setval(pg_get_serial_sequence('orders', 'id'), %1)").arg(count));
}

} // namespace bench
