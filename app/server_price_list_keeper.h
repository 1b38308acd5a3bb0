// The office's price lists, kept in the history it shares on its server, so that a list one
// salesperson loads prices every computer of the office from its date. Each is also kept on this
// computer, so that where the server cannot be read the program prices with the lists it last knew.
#pragma once

#include "price_lists/price_list_keeper.h"

#include <QElapsedTimer>
#include <QObject>

#include <memory>

namespace history {
class HistoryThread;
} // namespace history

namespace app {

class ServerPriceListKeeper : public price_lists::PriceListKeeper {
public:
    // Answers come to the context object while it stands; tell says, once until the server
    // answers again, that it could not be read.
    ServerPriceListKeeper(history::HistoryThread& history, QObject& context,
                          std::unique_ptr<price_lists::PriceListKeeper> lastKnown,
                          std::function<void(const QString&)> tell);

    void keptFiles(std::function<void(std::vector<price_lists::KeptFile>)> answer) override;
    void keep(const QString& listName, const QString& fileName, const QByteArray& bytes, Answer answer) override;
    void drop(const QString& listName, Answer answer) override;
    // The list stays on the server, where a newer program may read it; this computer forgets it.
    void setAside(const QString& place, std::function<void(const QString& whereItLies)> answer) override;

private:
    void keepAsLastKnown(const std::vector<price_lists::KeptFile>& onServer);

    history::HistoryThread& m_history;
    QObject& m_context;
    std::unique_ptr<price_lists::PriceListKeeper> m_lastKnown;
    std::function<void(const QString&)> m_tell;
    bool m_unreadTold = false;
};

} // namespace app
