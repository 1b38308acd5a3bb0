// Moving the orders of a history file into the history in use: a computer's own history into its
// office's server once the office shares one, or an older or moved-aside file into either. Each
// order goes once, however often a move is interrupted and started again: its key travels with it,
// and an order without one (recorded before keys were) is given one in the file before anything is
// copied.
#pragma once

#include "orders/order.h"

#include <QSqlDatabase>
#include <QString>

#include <cstdint>
#include <vector>

namespace history {

// How many orders one transaction of the move copies.
constexpr int ordersMovedTogether = 200;

// A history file opened for moving its orders out: brought up to this program's schema and its
// orders keyed as it opens. Every call throws SqlFailure, or HistoryFault.
class HistoryFileSource {
public:
    explicit HistoryFileSource(const QString& path);
    ~HistoryFileSource();
    HistoryFileSource(const HistoryFileSource&) = delete;
    HistoryFileSource& operator=(const HistoryFileSource&) = delete;

    // Every order's id, oldest first; those in the bin too.
    std::vector<std::int64_t> orderIds() const;
    std::vector<orders::OrderRecord> orders(const std::vector<std::int64_t>& ids) const;
    // Closes the file, its journal merged into it, so that it can be renamed.
    void close();

private:
    void giveKeys() const;

    QString m_connectionName;
    QSqlDatabase m_database;
};

// Records, within the caller's write transaction, each order that the history does not hold under
// its key yet, under a new id; how many it recorded.
int recordMissing(const QSqlDatabase& database, const std::vector<orders::OrderRecord>& orders);

// "historia-przeniesiona-<date>.sqlite" beside the file, or with "-2", "-3"... where that is taken.
QString movedAsideName(const QString& path, const QDate& date);

} // namespace history
