/*
 * Keeps each order's words in search_words, and by word in either of two states: listed, with rows
 * in word_postings and a count in word_counts, or common, with a row in common_words alone.
 * indexOrderWords counts a new order's words and moves those that reach the threshold to the
 * common state; relistUncommonWords moves words back when the threshold has risen. The lookups
 * check common_words first, because a common word has no postings to read. Each operation takes
 * several statements and opens no transaction itself, so a caller that needs them to hold together
 * must provide one.
 */
#include "history/word_index.h"

#include "history/search_words.h"
#include "history/sql_statement.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace history {

namespace {

// Many rows or values to a statement, a round trip fewer per word on a server, and few
// enough that SQLite's limit on bound values is never near.
constexpr qsizetype wordsPerStatement = 200;

QString placeholders(qsizetype count, const QString& one)
{
    // placeholders(3, "(?, 1)") gives "(?, 1), (?, 1), (?, 1)".
    return QStringList(count, one).join(QStringLiteral(", "));
}

// Runs the statement once for each part of the words, with the part bound in place of %1.
template <typename EachRow>
void forEachPart(const QSqlDatabase& database, const QString& sql, const QString& placeholder, const QStringList& words,
                 const QVariantList& valuesAfterWord, EachRow eachRow)
{
    // 450 words run as parts of 200, 200 and 50. An empty list runs no statement at all, so
    // callers need not guard against an empty IN () or VALUES.
    for (qsizetype first = 0; first < words.size(); first += wordsPerStatement) {
        const QStringList part = words.mid(first, wordsPerStatement);
        QSqlQuery query = prepared(database, sql.arg(placeholders(part.size(), placeholder)));
        // Values are bound by position, so each word is followed at once by the values that share
        // its placeholder group.
        for (const QString& word : part) {
            query.addBindValue(word);
            for (const QVariant& value : valuesAfterWord)
                query.addBindValue(value);
        }
        execute(query);
        while (query.next())
            eachRow(query);
    }
}

void insertRows(const QSqlDatabase& database, const QString& table, std::int64_t id, const QStringList& words)
{
    // The last %1 is joined on after arg(table), which would otherwise put the table's name there
    // too; forEachPart fills it with the rows.
    forEachPart(database, QStringLiteral("INSERT INTO %1 (word, order_id) VALUES ").arg(table) + QStringLiteral("%1"),
                QStringLiteral("(?, ?)"), words, {qint64(id)}, [](const QSqlQuery&) {});
}

QSet<QString> commonAmong(const QSqlDatabase& database, const QStringList& words)
{
    QSet<QString> common;
    forEachPart(database, QStringLiteral("SELECT word FROM common_words WHERE word IN (%1)"), QStringLiteral("?"),
                words, {}, [&common](const QSqlQuery& row) { common.insert(row.value(0).toString()); });
    return common;
}

// Each word's count of orders with this one among them. The words go in sorted, so that two
// programs recording at once take the counts' row locks in the same order and never deadlock.
QHash<QString, int> countedWithThisOrder(const QSqlDatabase& database, QStringList words)
{
    words.sort();
    QHash<QString, int> counts;
    // RETURNING gives the count after the increment, so no second query is needed. The words must
    // be distinct: PostgreSQL refuses to update the same row twice in one such statement.
    forEachPart(database,
                QStringLiteral("INSERT INTO word_counts (word, orders) VALUES %1 ON CONFLICT (word) DO UPDATE SET "
                               "orders = word_counts.orders + 1 RETURNING word, orders"),
                QStringLiteral("(?, 1)"), words, {},
                [&counts](const QSqlQuery& row) { counts.insert(row.value(0).toString(), row.value(1).toInt()); });
    return counts;
}

// Another program may mark the same word at the same time.
void markCommon(const QSqlDatabase& database, const QString& word)
{
    QSqlQuery mark =
        prepared(database, QStringLiteral("INSERT INTO common_words (word) VALUES (?) ON CONFLICT (word) DO NOTHING"));
    mark.addBindValue(word);
    execute(mark);
    // Both go together, so that a word is never common and listed at once.
    for (const QString& table : {QStringLiteral("word_postings"), QStringLiteral("word_counts")}) {
        QSqlQuery unlist = prepared(database, QStringLiteral("DELETE FROM %1 WHERE word = ?").arg(table));
        unlist.addBindValue(word);
        execute(unlist);
    }
}

} // namespace

int commonWordThreshold(std::int64_t orders)
{
    // 300 orders give 30, raised to 50; 20,000 give 2,000; 5,000,000 give 500,000, cut to 100,000.
    // The upper bound also makes the conversion to int fit.
    return int(std::clamp<std::int64_t>(orders / 10, 50, mostPostings));
}

void relistUncommonWords(const QSqlDatabase& database)
{
    // The highest id stands for the number of orders, without counting rows; an empty table gives
    // 0 and so the threshold of 50.
    const int threshold = commonWordThreshold(selectedValue(database, QStringLiteral("SELECT COALESCE(MAX(id), 0) "
                                                                                     "FROM orders"))
                                                  .toLongLong());
    QStringList relisted;
    // Counted from search_words, since common words have no row in word_counts.
    QSqlQuery counts = prepared(database, QStringLiteral("SELECT word, count(*) FROM search_words WHERE word IN "
                                                         "(SELECT word FROM common_words) GROUP BY word"));
    execute(counts);
    while (counts.next()) {
        // Strictly below, to match indexOrderWords, where a word that reaches the threshold is
        // common.
        if (counts.value(1).toInt() < threshold)
            relisted << counts.value(0).toString();
    }
    // The postings come first because the counts are then taken from them. The plain INSERT into
    // word_counts relies on markCommon having removed the word's old row.
    forEachPart(database,
                QStringLiteral("INSERT INTO word_postings (word, order_id) SELECT word, order_id FROM search_words "
                               "WHERE word IN (%1)"),
                QStringLiteral("?"), relisted, {}, [](const QSqlQuery&) {});
    forEachPart(database, QStringLiteral("DELETE FROM common_words WHERE word IN (%1)"), QStringLiteral("?"), relisted,
                {}, [](const QSqlQuery&) {});
    forEachPart(database,
                QStringLiteral("INSERT INTO word_counts (word, orders) SELECT word, count(*) FROM word_postings "
                               "WHERE word IN (%1) GROUP BY word"),
                QStringLiteral("?"), relisted, {}, [](const QSqlQuery&) {});
}

void indexOrderWords(const QSqlDatabase& database, std::int64_t id, const QStringList& words, int commonWordOrders)
{
    // Every word goes in here, common or not; relisting later rebuilds postings from these rows.
    insertRows(database, QStringLiteral("search_words"), id, words);

    const QSet<QString> common = commonAmong(database, words);
    QStringList uncommon;
    for (const QString& word : words) {
        if (!common.contains(word))
            uncommon.append(word);
    }
    const QHash<QString, int> counts = countedWithThisOrder(database, uncommon);
    QStringList listed;
    for (const QString& word : uncommon) {
        // The count includes this order: with a threshold of 50, a word held by 49 listed orders
        // reaches 50 here, loses its postings and gets none for this order.
        if (counts.value(word) >= commonWordOrders)
            markCommon(database, word);
        else
            listed.append(word);
    }
    insertRows(database, QStringLiteral("word_postings"), id, listed);
}

void unindexOrderWords(const QSqlDatabase& database, std::int64_t id)
{
    // Must run while the order's postings still exist, as both statements find its words through
    // them. Common words have no postings and are left alone.
    QSqlQuery uncount = prepared(database, QStringLiteral("UPDATE word_counts SET orders = orders - 1 WHERE word IN "
                                                          "(SELECT word FROM word_postings WHERE order_id = ?)"));
    uncount.addBindValue(qint64(id));
    execute(uncount);
    // A word that no order holds any more is gone from the index: an erased customer's too.
    QSqlQuery forget = prepared(database, QStringLiteral("DELETE FROM word_counts WHERE orders <= 0 AND word IN "
                                                         "(SELECT word FROM word_postings WHERE order_id = ?)"));
    forget.addBindValue(qint64(id));
    execute(forget);
}

// The term begins the words from itself up to, but not including, termRangeEnd(term). No value
// means a common word lies in that range; 0 means that no listed word does.
std::optional<int> postingsBegunBy(const QSqlDatabase& database, const QString& term)
{
    QSqlQuery common = prepared(database, QStringLiteral("SELECT 1 FROM common_words WHERE word >= ? AND word < ? "
                                                         "LIMIT 1"));
    common.addBindValue(term);
    common.addBindValue(termRangeEnd(term));
    execute(common);
    if (common.next())
        return std::nullopt;

    // An order counts once for each matching word: one with both "anna" and "annopol" adds 2 for
    // "ann", so the sum can exceed the number of orders.
    QSqlQuery count = prepared(database, QStringLiteral("SELECT COALESCE(SUM(orders), 0) FROM word_counts "
                                                        "WHERE word >= ? AND word < ?"));
    count.addBindValue(term);
    count.addBindValue(termRangeEnd(term));
    execute(count);
    return count.next() ? count.value(0).toInt() : 0;
}

std::vector<std::int64_t> ordersHolding(const QSqlDatabase& database, const QString& word)
{
    QSqlQuery common = prepared(database, QStringLiteral("SELECT 1 FROM common_words WHERE word = ?"));
    common.addBindValue(word);
    execute(common);
    // A common word has no postings, so its orders can be read only from search_words.
    const QString table = common.next() ? QStringLiteral("search_words") : QStringLiteral("word_postings");
    QSqlQuery holding = prepared(database, QStringLiteral("SELECT order_id FROM %1 WHERE word = ?").arg(table));
    holding.addBindValue(word);
    execute(holding);
    std::vector<std::int64_t> ids;
    while (holding.next())
        ids.push_back(holding.value(0).toLongLong());
    return ids;
}

} // namespace history
