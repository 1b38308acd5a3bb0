// The price list files kept in the history, so that every computer of an office prices with the
// lists that one of them loaded. Every function throws SqlFailure.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <vector>

namespace history {

// A price list's file as kept: the list's name, the name of the file it was loaded from, and the
// file's bytes.
struct StoredPriceList {
    QString name;
    QString fileName;
    QByteArray bytes;
    bool operator==(const StoredPriceList&) const = default;
};

std::vector<StoredPriceList> selectPriceLists(const QSqlDatabase& database);
// Within the caller's write transaction; a file kept under the name before is replaced.
void upsertPriceList(const QSqlDatabase& database, const StoredPriceList& list, const QDateTime& loadedAt,
                     const QString& loadedBy);
void deletePriceList(const QSqlDatabase& database, const QString& name);

} // namespace history
