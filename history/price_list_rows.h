// The price list files kept in the history, so that every computer of an office prices with the
// lists that one of them loaded. Every function throws SqlFailure.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <vector>

namespace history {

std::vector<QByteArray> selectPriceListFiles(const QSqlDatabase& database);
// Within the caller's write transaction; a file kept under the name before is replaced.
void upsertPriceList(const QSqlDatabase& database, const QString& name, const QByteArray& file,
                     const QDateTime& loadedAt, const QString& loadedBy);
void deletePriceList(const QSqlDatabase& database, const QString& name);

} // namespace history
