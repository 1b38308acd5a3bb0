/*
 * Reads, replaces and deletes rows of the price_lists table, in which a list's name identifies its
 * row. Each function prepares one statement, binds its values in the order of the question marks,
 * and runs it through execute.
 */
#include "history/price_list_rows.h"

#include "history/sql_statement.h"

namespace history {

std::vector<StoredPriceList> selectPriceLists(const QSqlDatabase& database)
{
    // Lists loaded at the same moment follow by name. The columns are read by position, so their
    // order must stay that of StoredPriceList's fields.
    QSqlQuery query = prepared(
        database, QStringLiteral("SELECT name, file_name, list_file FROM price_lists ORDER BY loaded_at, name"));
    execute(query);
    std::vector<StoredPriceList> lists;
    while (query.next())
        lists.push_back({query.value(0).toString(), query.value(1).toString(), query.value(2).toByteArray()});
    return lists;
}

void upsertPriceList(const QSqlDatabase& database, const StoredPriceList& list, const QDateTime& loadedAt,
                     const QString& loadedBy)
{
    // "excluded" is the row that could not be inserted because its name is taken; its values
    // overwrite the old ones, the load time included, so a replaced list moves to its new place in
    // selectPriceLists.
    QSqlQuery query =
        prepared(database, QStringLiteral("INSERT INTO price_lists (name, file_name, list_file, "
                                          "loaded_at, loaded_by) VALUES (?, ?, ?, ?, ?) "
                                          "ON CONFLICT (name) DO UPDATE SET file_name = excluded.file_name, "
                                          "list_file = excluded.list_file, loaded_at = excluded.loaded_at, "
                                          "loaded_by = excluded.loaded_by"));
    query.addBindValue(list.name);
    query.addBindValue(list.fileName);
    query.addBindValue(list.bytes);
    query.addBindValue(loadedAt.toMSecsSinceEpoch());
    query.addBindValue(loadedBy);
    execute(query);
}

// A name that no row has deletes nothing and is not an error in SQL.
void deletePriceList(const QSqlDatabase& database, const QString& name)
{
    QSqlQuery query = prepared(database, QStringLiteral("DELETE FROM price_lists WHERE name = ?"));
    query.addBindValue(name);
    execute(query);
}

} // namespace history
