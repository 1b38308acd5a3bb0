// Orders that the history refused (its file busy, its server down, its disk full), kept in the
// user's data folder until the history takes them: one file per order, named by its key,
// readable by the user alone, written whole or not at all, so that a restart or a crash loses
// none.
#pragma once

#include "orders/order.h"

#include <QString>

#include <vector>

namespace history {

class PendingOrders {
public:
    explicit PendingOrders(QString folder);

    // Keeps the order under its key, in the place of what was kept under it; false where it
    // cannot be written.
    bool keep(const orders::OrderRecord& order);
    // Whether any order is kept; reads the folder alone.
    bool holdsAny() const;
    // The orders kept, the oldest first; a file that cannot be read stays where it is.
    std::vector<orders::OrderRecord> orders() const;
    void remove(const QString& key);

private:
    QString fileOf(const QString& key) const;

    QString m_folder;
};

} // namespace history
