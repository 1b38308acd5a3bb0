/*
 * Puts the office's server behind the price list keeper interface, with a second keeper holding
 * this computer's copies. Reading takes the server's lists and brings the copies into line with
 * them, or falls back to the copies when the server gives no answer. Keeping and dropping go to
 * the server first and reach the copies only after it agrees. The caller hears the server's
 * outcome; what becomes of a copy is not reported.
 */
#include "app/server_price_list_keeper.h"

#include "history/history_thread.h"
#include "price_lists/price_list_file.h"
#include "settings/salesperson.h"

#include <QSet>

#include <utility>

namespace app {

namespace {

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

QString reasonOf(const history::HistoryProblem& problem)
{
    // Gives the messages a readable reason even when the history supplies none.
    return problem.reason.isEmpty() ? text("przyczyna nieznana") : problem.reason;
}

// The list's name as its file gives it; empty for a file that is no list.
QString listNameOf(const price_lists::KeptFile& file)
{
    const price_lists::PriceListReading reading = price_lists::readPriceList(file.bytes, file.fileName);
    return reading.priceList ? QString::fromStdString(reading.priceList->name) : QString();
}

} // namespace

// The history and the context are held by reference and must outlive the keeper. The answers
// capture the keeper itself, so it must still exist when they arrive.
ServerPriceListKeeper::ServerPriceListKeeper(history::HistoryThread& history, QObject& context,
                                             std::unique_ptr<price_lists::PriceListKeeper> lastKnown,
                                             std::function<void(const QString&)> tell)
    : m_history(history)
    , m_context(context)
    , m_lastKnown(std::move(lastKnown))
    , m_tell(std::move(tell))
{
}

void ServerPriceListKeeper::keptFiles(std::function<void(std::vector<price_lists::KeptFile>)> answer)
{
    m_history.ask(
        &m_context, [](history::OrderHistory& history) { return history.storedPriceLists(); },
        [this, answer](const std::optional<std::vector<history::StoredPriceList>>& stored,
                       const history::HistoryProblem& problem) {
            // Only a missing result is a failure. An empty set of lists is a valid answer: the
            // caller gets none and the copies are dropped.
            if (!stored) {
                // Three failed reads in a row give one message; a successful read clears the flag,
                // so the next failure is told again.
                if (!std::exchange(m_unreadTold, true))
                    m_tell(text("Nie można odczytać cenników biura z serwera: %1. Ceny liczone są według cenników "
                                "znanych ostatnio na tym komputerze.")
                               .arg(reasonOf(problem)));
                m_lastKnown->keptFiles(answer);
                return;
            }
            m_unreadTold = false;
            std::vector<price_lists::KeptFile> onServer;
            for (const history::StoredPriceList& list : *stored)
                onServer.push_back({list.name, list.fileName, list.bytes});
            // Must come before the answer, which moves the lists away.
            keepAsLastKnown(onServer);
            answer(std::move(onServer));
        });
}

// This computer's copies become the server's lists: new ones kept, those gone from it dropped.
void ServerPriceListKeeper::keepAsLastKnown(const std::vector<price_lists::KeptFile>& onServer)
{
    // If the server has A and B and the copies are A and C, then A and B are kept and C is
    // dropped. The names are captured by value, so they last until the copies are listed.
    QSet<QString> names;
    for (const price_lists::KeptFile& file : onServer) {
        names.insert(file.place);
        m_lastKnown->keep(file.place, file.fileName, file.bytes, [](const QString&) {});
    }
    m_lastKnown->keptFiles([this, names](const std::vector<price_lists::KeptFile>& kept) {
        for (const price_lists::KeptFile& file : kept) {
            const QString name = listNameOf(file);
            if (!names.contains(name))
                m_lastKnown->drop(name, [](const QString&) {});
        }
    });
}

void ServerPriceListKeeper::keep(const QString& listName, const QString& fileName, const QByteArray& bytes,
                                 Answer answer)
{
    m_history.ask(
        &m_context,
        [list = history::StoredPriceList{listName, fileName, bytes}](history::OrderHistory& history) {
            // The salesperson is looked up when the request runs, not when it is made.
            return history.keepPriceList(list, settings::salespersonOrLogin());
        },
        [this, listName, fileName, bytes, answer](bool kept, const history::HistoryProblem& problem) {
            // A list the server refused is not copied, so a later fallback does not price with it.
            if (!kept) {
                answer(text("nie można go zapisać na serwerze biura (%1)").arg(reasonOf(problem)));
                return;
            }
            m_lastKnown->keep(listName, fileName, bytes, [](const QString&) {});
            answer({});
        });
}

void ServerPriceListKeeper::drop(const QString& listName, Answer answer)
{
    m_history.ask(
        &m_context, [listName](history::OrderHistory& history) { return history.dropPriceList(listName); },
        [this, listName, answer](bool dropped, const history::HistoryProblem& problem) {
            // When the server refuses, the copy stays too, as the office still has the list.
            if (!dropped) {
                answer(text("nie można go usunąć z serwera biura (%1)").arg(reasonOf(problem)));
                return;
            }
            m_lastKnown->drop(listName, [](const QString&) {});
            answer({});
        });
}

void ServerPriceListKeeper::setAside(const QString& place, std::function<void(const QString& whereItLies)> answer)
{
    // The place serves as the list's name here, since keptFiles fills it with the name for lists
    // from the server.
    m_lastKnown->drop(place, [](const QString&) {});
    answer(text("Na serwerze biura pozostał bez zmian."));
}

} // namespace app
