// The order history on a thread of its own, so that no window ever waits on a file or a server:
// every call runs there on the thread's own connection, one after the other in the order asked
// (an order is recorded before its print is noted), and its answer comes back to the interface
// thread by a queued call. A window that is gone by then gets no answer.
#pragma once

#include "history/order_history.h"

#include <QObject>
#include <QPointer>
#include <QThread>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace history {

class HistoryThread : public QObject {
    Q_OBJECT
public:
    // The history is opened by the first call, on the thread.
    HistoryThread(HistoryLocation location, QString pendingFolder, QObject* parent = nullptr);
    // Runs every call asked before, then closes the history and ends the thread.
    ~HistoryThread() override;
    HistoryThread(const HistoryThread&) = delete;
    HistoryThread& operator=(const HistoryThread&) = delete;

    // Runs `work(OrderHistory&)` on the history's thread; then, on this object's thread,
    // `answer(result, problem)` with what it returned and the call's problem, unless `context`
    // is gone by then.
    template <typename Work, typename Answer>
    void ask(QObject* context, Work work, Answer answer)
    {
        run([guard = QPointer<QObject>(context), work = std::move(work),
             answer = std::move(answer)](OrderHistory& history) mutable -> std::function<void()> {
            auto result = work(history);
            return [guard, answer, result = std::move(result), problem = history.problem()]() mutable {
                if (guard)
                    answer(std::move(result), problem);
            };
        });
    }

    // Set once, when a call met a damaged file and rebuilt it; taking it clears it.
    std::optional<RebuiltHistory> takeRebuild();
    // How many pending orders the calls have recorded since it was last taken.
    int takeRecordedPending();

signals:
    // A call of this program changed the history: an order recorded, noted or removed.
    void changed();

private:
    // Runs the job on the history's thread and what it returns on this object's thread.
    void run(std::function<std::function<void()>(OrderHistory&)> job);
    OrderHistory& history();

    HistoryLocation m_location;
    QString m_pendingFolder;
    QThread m_thread;
    // Lives on the thread: the jobs are its queued calls.
    std::unique_ptr<QObject> m_worker;
    // Made, used and closed on the thread only.
    std::unique_ptr<OrderHistory> m_history;
    // What the calls did by themselves, kept on this side until a window tells it.
    std::optional<RebuiltHistory> m_rebuilt;
    int m_recordedPending = 0;
};

} // namespace history
