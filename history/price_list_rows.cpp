#include "history/price_list_rows.h"

#include "history/sql_statement.h"

namespace history {

std::vector<QByteArray> selectPriceListFiles(const QSqlDatabase& database)
{
    QSqlQuery query = prepared(database, QStringLiteral("SELECT list_file FROM price_lists ORDER BY name"));
    execute(query);
    std::vector<QByteArray> files;
    while (query.next())
        files.push_back(query.value(0).toByteArray());
    return files;
}

void upsertPriceList(const QSqlDatabase& database, const QString& name, const QByteArray& file,
                     const QDateTime& loadedAt, const QString& loadedBy)
{
    QSqlQuery query = prepared(database, QStringLiteral("INSERT INTO price_lists (name, list_file, loaded_at, loaded_by) "
                                                        "VALUES (?, ?, ?, ?) ON CONFLICT (name) DO UPDATE SET "
                                                        "list_file = excluded.list_file, loaded_at = excluded.loaded_at, "
                                                        "loaded_by = excluded.loaded_by"));
    query.addBindValue(name);
    query.addBindValue(file);
    query.addBindValue(loadedAt.toMSecsSinceEpoch());
    query.addBindValue(loadedBy);
    execute(query);
}

void deletePriceList(const QSqlDatabase& database, const QString& name)
{
    QSqlQuery query = prepared(database, QStringLiteral("DELETE FROM price_lists WHERE name = ?"));
    query.addBindValue(name);
    execute(query);
}

} // namespace history
