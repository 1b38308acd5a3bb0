// A time limit for a statement on the history's server. libpq waits for an answer with no limit
// of its own, and a server that has stopped (its processes stopped, a cable pulled, a frozen
// machine) never answers: past the limit, the watchdog shuts the connection's socket down from
// a thread of its own, so that the waiting call fails at once and says why.
#pragma once

#include <QSqlDatabase>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace history {

class ServerWatchdog {
public:
    ServerWatchdog();
    ~ServerWatchdog();
    ServerWatchdog(const ServerWatchdog&) = delete;
    ServerWatchdog& operator=(const ServerWatchdog&) = delete;

    // Watches the connection for as long as the guard lives.
    class Guard {
    public:
        Guard(ServerWatchdog& watchdog, const QSqlDatabase& database, std::chrono::milliseconds limit);
        ~Guard();
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        ServerWatchdog& m_watchdog;
    };

    // Whether the last guard's limit passed and its connection was shut down.
    bool fired() const;

private:
    void watch();

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_socket = -1; // the connection watched, -1 for none
    std::chrono::steady_clock::time_point m_deadline;
    bool m_fired = false;
    bool m_ending = false;
    std::thread m_thread;
};

} // namespace history
