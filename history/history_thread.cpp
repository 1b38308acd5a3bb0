/*
 * Passes jobs to a worker object on the history's thread and their answers back, both as queued
 * calls. Neither side needs a lock: m_history is used only on that thread, m_rebuilt and
 * m_recordedPending only on this object's.
 */
#include "history/history_thread.h"

namespace history {

HistoryThread::HistoryThread(HistoryLocation location, QString pendingFolder, QObject* parent)
    : QObject(parent)
    , m_location(std::move(location))
    , m_pendingFolder(std::move(pendingFolder))
    , m_worker(std::make_unique<QObject>())
{
    m_thread.setObjectName(QStringLiteral("historia"));
    // Made without a parent, since Qt does not move an object that has one to another thread.
    m_worker->moveToThread(&m_thread);
    m_thread.start();
}

HistoryThread::~HistoryThread()
{
    // Queued after every call asked before, so those run first.
    QMetaObject::invokeMethod(m_worker.get(), [this] {
        // A Qt SQL connection belongs to the thread that made it, so the history is closed here
        // and not with the other members.
        m_history.reset();
        QThread::currentThread()->quit();
    });
    m_thread.wait();
}

OrderHistory& HistoryThread::history()
{
    if (!m_history) {
        m_history = std::make_unique<OrderHistory>(m_location, m_pendingFolder);
        m_history->setChangeListener([this] { emit changed(); });
    }
    return *m_history;
}

void HistoryThread::run(std::function<std::function<void()>(OrderHistory&)> job)
{
    QMetaObject::invokeMethod(m_worker.get(), [this, job = std::move(job)] {
        std::function<void()> answer = job(history());
        std::optional<RebuiltHistory> rebuilt = m_history->takeRebuild();
        const int recordedPending = m_history->takeRecordedPending();
        // This object outlives the thread, and what is posted to it dies with it.
        QMetaObject::invokeMethod(
            this, [this, answer = std::move(answer), rebuilt = std::move(rebuilt), recordedPending]() mutable {
                // A call without a rebuild must not wipe one still waiting to be taken; counts add
                // up, 2 and then 1 giving 3.
                if (rebuilt)
                    m_rebuilt = std::move(rebuilt);
                m_recordedPending += recordedPending;
                answer();
            });
    });
}

std::optional<RebuiltHistory> HistoryThread::takeRebuild()
{
    return std::exchange(m_rebuilt, std::nullopt);
}

int HistoryThread::takeRecordedPending()
{
    return std::exchange(m_recordedPending, 0);
}

} // namespace history
