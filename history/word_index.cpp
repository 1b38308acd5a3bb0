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
    return QStringList(count, one).join(QStringLiteral(", "));
}

// Runs the statement once for each part of the words, with the part bound in place of %1.
template <typename EachRow>
void forEachPart(const QSqlDatabase& database, const QString& sql, const QString& placeholder, const QStringList& words,
                 const QVariantList& valuesAfterWord, EachRow eachRow)
{
    for (qsizetype first = 0; first < words.size(); first += wordsPerStatement) {
        const QStringList part = words.mid(first, wordsPerStatement);
        QSqlQuery query = prepared(database, sql.arg(placeholders(part.size(), placeholder)));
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

// Each word's postings; they are fewer than the common count, so counting reads few.
QHash<QString, int> postingCounts(const QSqlDatabase& database, const QStringList& words)
{
    QHash<QString, int> counts;
    forEachPart(database, QStringLiteral("SELECT word, count(*) FROM word_postings WHERE word IN (%1) GROUP BY word"),
                QStringLiteral("?"), words, {},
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
    QSqlQuery unlist = prepared(database, QStringLiteral("DELETE FROM word_postings WHERE word = ?"));
    unlist.addBindValue(word);
    execute(unlist);
}

} // namespace

int commonWordThreshold(std::int64_t orders)
{
    return int(std::clamp<std::int64_t>(orders / 10, 50, mostPostings));
}

void relistUncommonWords(const QSqlDatabase& database)
{
    const int threshold = commonWordThreshold(selectedValue(database, QStringLiteral("SELECT COALESCE(MAX(id), 0) "
                                                                                     "FROM orders"))
                                                  .toLongLong());
    QStringList relisted;
    QSqlQuery counts = prepared(database, QStringLiteral("SELECT word, count(*) FROM search_words WHERE word IN "
                                                         "(SELECT word FROM common_words) GROUP BY word"));
    execute(counts);
    while (counts.next()) {
        if (counts.value(1).toInt() < threshold)
            relisted << counts.value(0).toString();
    }
    forEachPart(database,
                QStringLiteral("INSERT INTO word_postings (word, order_id) SELECT word, order_id FROM search_words "
                               "WHERE word IN (%1)"),
                QStringLiteral("?"), relisted, {}, [](const QSqlQuery&) {});
    forEachPart(database, QStringLiteral("DELETE FROM common_words WHERE word IN (%1)"), QStringLiteral("?"), relisted,
                {}, [](const QSqlQuery&) {});
}

void indexOrderWords(const QSqlDatabase& database, std::int64_t id, const QStringList& words, int commonWordOrders)
{
    insertRows(database, QStringLiteral("search_words"), id, words);

    const QSet<QString> common = commonAmong(database, words);
    QStringList uncommon;
    for (const QString& word : words) {
        if (!common.contains(word))
            uncommon.append(word);
    }
    const QHash<QString, int> counts = postingCounts(database, uncommon);
    QStringList listed;
    for (const QString& word : uncommon) {
        if (counts.value(word) + 1 >= commonWordOrders)
            markCommon(database, word);
        else
            listed.append(word);
    }
    insertRows(database, QStringLiteral("word_postings"), id, listed);
}

std::optional<int> postingsBegunBy(const QSqlDatabase& database, const QString& term, int limit)
{
    QSqlQuery common = prepared(database, QStringLiteral("SELECT 1 FROM common_words WHERE word >= ? AND word < ? "
                                                         "LIMIT 1"));
    common.addBindValue(term);
    common.addBindValue(termRangeEnd(term));
    execute(common);
    if (common.next())
        return std::nullopt;

    QSqlQuery count = prepared(database, QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM word_postings "
                                                        "WHERE word >= ? AND word < ? LIMIT ?) AS listed"));
    count.addBindValue(term);
    count.addBindValue(termRangeEnd(term));
    count.addBindValue(limit + 1);
    execute(count);
    return count.next() ? count.value(0).toInt() : 0;
}

} // namespace history
