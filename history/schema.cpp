#include "history/schema.h"

#include "history/search_words.h"
#include "history/sql_statement.h"
#include "history/word_index.h"

#include <QStringList>

#include <array>

namespace history {

namespace {

// Sort keys and search words hold folded text (history/search_words.h); times are
// milliseconds since the epoch, UTC. A plant added later comes with a version of its own, so
// that an older program never lists a plant it cannot name.
QStringList firstSchema(const SqlDialect& dialect)
{
    return {
        QStringLiteral("CREATE TABLE orders ("
                       " id %1,"
                       " ordered_at BIGINT NOT NULL,"
                       " plant %2 NOT NULL CHECK (plant IN ('air_handling_unit', 'cold_store', 'chiller')),"
                       " customer_name TEXT NOT NULL,"
                       " company TEXT NOT NULL,"
                       " tax_number TEXT NOT NULL,"
                       " address TEXT NOT NULL,"
                       " phone TEXT NOT NULL,"
                       " fax TEXT NOT NULL,"
                       " email TEXT NOT NULL,"
                       " total_text TEXT NOT NULL,"
                       " total_units BIGINT NOT NULL,"
                       " printed_at BIGINT,"
                       " mailed_at BIGINT,"
                       " name_key %2 NOT NULL,"
                       " company_key %2 NOT NULL)")
            .arg(dialect.orderIdColumn, dialect.foldedTextType),
        // Every column the list sorts by, the id breaking ties, so that a page is read in order.
        QStringLiteral("CREATE INDEX orders_by_ordered_at ON orders (ordered_at, id)"),
        QStringLiteral("CREATE INDEX orders_by_plant ON orders (plant, id)"),
        QStringLiteral("CREATE INDEX orders_by_name ON orders (name_key, id)"),
        QStringLiteral("CREATE INDEX orders_by_company ON orders (company_key, id)"),
        QStringLiteral("CREATE INDEX orders_by_total ON orders (total_units, id)"),
        QStringLiteral("CREATE TABLE order_details ("
                       " order_id %1 REFERENCES orders (id) ON DELETE CASCADE,"
                       " choices TEXT NOT NULL,"
                       " summary TEXT NOT NULL,"
                       " customer_lines TEXT NOT NULL)")
            .arg(dialect.orderKeyColumn),
        QStringLiteral("CREATE TABLE order_faxes ("
                       " order_id %1 REFERENCES orders (id) ON DELETE CASCADE,"
                       " fax_rtf %2 NOT NULL,"
                       " mailed_pdf %2)")
            .arg(dialect.orderKeyColumn, dialect.bytesType),
        // The search's index (history/word_index.h).
        QStringLiteral("CREATE TABLE search_words ("
                       " order_id BIGINT NOT NULL REFERENCES orders (id) ON DELETE CASCADE,"
                       " word %1 NOT NULL,"
                       " PRIMARY KEY (order_id, word)) %2")
            .arg(dialect.foldedTextType, dialect.wordsTableOptions),
        QStringLiteral("CREATE TABLE word_postings ("
                       " word %1 NOT NULL,"
                       " order_id BIGINT NOT NULL REFERENCES orders (id) ON DELETE CASCADE,"
                       " PRIMARY KEY (word, order_id)) %2")
            .arg(dialect.foldedTextType, dialect.wordsTableOptions),
        QStringLiteral("CREATE INDEX word_postings_by_order ON word_postings (order_id)"),
        QStringLiteral("CREATE TABLE common_words (word %1 PRIMARY KEY) %2")
            .arg(dialect.foldedTextType, dialect.wordsTableOptions),
    };
}

// When the order's fax last went out, printed or mailed, for the list's "Wysłano" to sort by;
// 0 while it has not, so that both databases sort the unsent alike.
QStringList sentTime(const SqlDialect&)
{
    return {
        QStringLiteral("ALTER TABLE orders ADD COLUMN sent_at BIGINT NOT NULL DEFAULT 0"),
        QStringLiteral("UPDATE orders SET sent_at = CASE WHEN COALESCE(printed_at, 0) > COALESCE(mailed_at, 0) "
                       "THEN COALESCE(printed_at, 0) ELSE COALESCE(mailed_at, 0) END"),
        QStringLiteral("CREATE INDEX orders_by_sent ON orders (sent_at, id)"),
    };
}

// The keys that names and companies sort by in Polish alphabetical order
// (history/search_words.h), beside the folded keys that the customers offered are found by.
QStringList polishOrder(const SqlDialect& dialect)
{
    return {
        QStringLiteral("ALTER TABLE orders ADD COLUMN name_sort %1 NOT NULL DEFAULT ''").arg(dialect.foldedTextType),
        QStringLiteral("ALTER TABLE orders ADD COLUMN company_sort %1 NOT NULL DEFAULT ''").arg(dialect.foldedTextType),
        QStringLiteral("CREATE INDEX orders_by_name_sort ON orders (name_sort, id)"),
        QStringLiteral("CREATE INDEX orders_by_company_sort ON orders (company_sort, id)"),
    };
}

void fillPolishOrder(const QSqlDatabase& database)
{
    QSqlQuery orders(database);
    orders.setForwardOnly(true);
    if (!orders.exec(QStringLiteral("SELECT id, customer_name, company FROM orders")))
        throw SqlFailure{orders.lastError()};
    QSqlQuery update =
        prepared(database, QStringLiteral("UPDATE orders SET name_sort = ?, company_sort = ? WHERE id = ?"));
    while (orders.next()) {
        for (const int field : {1, 2}) {
            const QString key = polishSortKey(orders.value(field).toString());
            // An empty key is the empty text, never NULL.
            update.addBindValue(key.isNull() ? QStringLiteral("") : key);
        }
        update.addBindValue(orders.value(0));
        execute(update);
    }
}

// The key that travels with an order wherever it is copied (orders/order.h), so that an order
// written twice under it is one order. Orders from before have none.
QStringList orderKeys(const SqlDialect&)
{
    return {
        QStringLiteral("ALTER TABLE orders ADD COLUMN order_key TEXT"),
        QStringLiteral("CREATE UNIQUE INDEX orders_by_key ON orders (order_key)"),
    };
}

// Faxes are stored compressed from this version on (history/order_rows.cpp); those stored
// before stay as they were saved, and say so.
QStringList compressedFaxes(const SqlDialect&)
{
    return {
        QStringLiteral("ALTER TABLE order_faxes ADD COLUMN fax_compressed BOOLEAN NOT NULL DEFAULT FALSE"),
    };
}

// Words are common from a higher share of the orders on (history/word_index.h). Those made common
// before under a lower one are listed again by the next version, which counts them as it does.
QStringList higherCommonThreshold(const SqlDialect&)
{
    return {};
}

// How many orders each word that is not common is in, kept as orders are recorded and removed,
// so that recording reads a number for each of its words instead of counting their postings; and
// a higher most that a word which is not common can be in, so that the words made common under
// a lower one are listed again.
QStringList postingCounts(const SqlDialect& dialect)
{
    return {
        QStringLiteral("CREATE TABLE word_counts (word %1 PRIMARY KEY, orders INTEGER NOT NULL) %2")
            .arg(dialect.foldedTextType, dialect.wordsTableOptions),
        QStringLiteral("INSERT INTO word_counts (word, orders) SELECT word, count(*) FROM word_postings GROUP BY word"),
    };
}

// Who placed each order, and the bin: an order removed stays, out of the list, until it is
// restored or erased for good.
QStringList salespeopleAndBin(const SqlDialect& dialect)
{
    return {
        QStringLiteral("ALTER TABLE orders ADD COLUMN salesperson TEXT NOT NULL DEFAULT ''"),
        QStringLiteral("ALTER TABLE orders ADD COLUMN salesperson_sort %1 NOT NULL DEFAULT ''")
            .arg(dialect.foldedTextType),
        QStringLiteral("CREATE INDEX orders_by_salesperson ON orders (salesperson_sort, id)"),
        QStringLiteral("ALTER TABLE orders ADD COLUMN removed_at BIGINT"),
        QStringLiteral("ALTER TABLE orders ADD COLUMN removed_by TEXT NOT NULL DEFAULT ''"),
        // The bin alone: an index of every order's NULL would tempt SQLite, which keeps no
        // statistics, to read the whole list through it.
        QStringLiteral("CREATE INDEX orders_in_bin ON orders (removed_at, id) WHERE removed_at IS NOT NULL"),
    };
}

// The price list that priced each order; and the price lists that an office's computers price
// with, where the history is the office's server.
QStringList priceLists(const SqlDialect& dialect)
{
    return {
        QStringLiteral("ALTER TABLE orders ADD COLUMN price_list TEXT NOT NULL DEFAULT ''"),
        QStringLiteral("ALTER TABLE orders ADD COLUMN price_list_from TEXT NOT NULL DEFAULT ''"),
        QStringLiteral("CREATE TABLE price_lists ("
                       " name TEXT PRIMARY KEY,"
                       " file_name TEXT NOT NULL,"
                       " list_file %1 NOT NULL,"
                       " loaded_at BIGINT NOT NULL,"
                       " loaded_by TEXT NOT NULL DEFAULT '')")
            .arg(dialect.bytesType),
    };
}

// Its statements, then what only code can fill in.
struct SchemaStep {
    QStringList (*statements)(const SqlDialect&);
    void (*fill)(const QSqlDatabase&) = nullptr;
};

// Step i takes a database from version i to version i + 1.
const std::array<SchemaStep, knownSchemaVersion> schemaSteps = {{
    {firstSchema},
    {sentTime},
    {polishOrder, fillPolishOrder},
    {orderKeys},
    {compressedFaxes},
    {higherCommonThreshold},
    {postingCounts, relistUncommonWords},
    {salespeopleAndBin},
    {priceLists},
}};

} // namespace

int schemaVersion(const QSqlDatabase& database, const SqlDialect& dialect)
{
    if (!dialect.versionExists.isEmpty() && !selectedValue(database, dialect.versionExists).toBool())
        return 0;
    return selectedValue(database, dialect.readVersion).toInt();
}

int upgradeSchema(const QSqlDatabase& database, const SqlDialect& dialect)
{
    WriteTransaction transaction(database, dialect);
    if (!dialect.lockSchema.isEmpty())
        execute(database, dialect.lockSchema);
    const int found = schemaVersion(database, dialect);
    if (found >= knownSchemaVersion)
        return found;
    for (int version = found; version < knownSchemaVersion; ++version) {
        const SchemaStep& step = schemaSteps[version];
        for (const QString& statement : step.statements(dialect))
            execute(database, statement);
        if (step.fill)
            step.fill(database);
    }
    for (const QString& statement : dialect.writeVersion)
        execute(database, QString(statement).replace(QStringLiteral("{version}"), QString::number(knownSchemaVersion)));
    transaction.commit();
    return knownSchemaVersion;
}

} // namespace history
