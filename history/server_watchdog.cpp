/*
 * A single thread sleeps on m_changed and shuts down the registered socket once its deadline has
 * passed. A Guard writes its connection's socket and deadline into the shared fields and wakes the
 * thread; its destructor puts -1 back. These fields are touched under m_mutex, the shutdown
 * included, so a socket is never shut down after its guard has ended. There is room for one
 * socket, so guards must not overlap.
 */
#include "history/server_watchdog.h"

#include "history/driver_library.h"

#include <QSqlDriver>
#include <QVariant>

#include <libpq-fe.h>
#include <sys/socket.h>

namespace history {

namespace {

// The socket of a PostgreSQL connection; -1 for another database or none.
int socketOf(const QSqlDatabase& database)
{
    const QVariant handle = database.driver()->handle();
    // Qt names the type as the compiler spells it, the struct behind libpq's typedef.
    const QByteArray type = handle.typeName();
    if (type != "pg_conn*" && type != "PGconn*")
        return -1;
    // The variant holds the connection pointer itself, so its data is read as a pointer to that
    // pointer.
    PGconn* const connection = *static_cast<PGconn* const*>(handle.constData());
    const auto socket = driverLibraryFunction<decltype(PQsocket)>("libpq.so.5", "PQsocket");
    return connection && socket ? socket(connection) : -1;
}

} // namespace

// m_thread is declared last, so the mutex and the fields that watch() reads exist before the
// thread starts.
ServerWatchdog::ServerWatchdog()
    : m_thread([this] { watch(); })
{
}

ServerWatchdog::~ServerWatchdog()
{
    {
        const std::lock_guard lock(m_mutex);
        m_ending = true;
    }
    m_changed.notify_one();
    m_thread.join();
}

void ServerWatchdog::watch()
{
    std::unique_lock lock(m_mutex);
    while (!m_ending) {
        if (m_socket < 0) {
            m_changed.wait(lock);
            continue;
        }
        // The clock is read again because a new guard may have moved the deadline while this
        // thread was waking.
        if (m_changed.wait_until(lock, m_deadline) == std::cv_status::timeout && m_socket >= 0
            && std::chrono::steady_clock::now() >= m_deadline) {
            ::shutdown(m_socket, SHUT_RDWR);
            m_fired = true;
            // Back to the wait without a limit; the expired deadline would otherwise fire again on
            // every pass.
            m_socket = -1;
        }
    }
}

bool ServerWatchdog::fired() const
{
    const std::lock_guard lock(m_mutex);
    return m_fired;
}

ServerWatchdog::Guard::Guard(ServerWatchdog& watchdog, const QSqlDatabase& database, std::chrono::milliseconds limit)
    : m_watchdog(watchdog)
{
    // For a database other than PostgreSQL this is -1, and the thread goes on sleeping.
    const int socket = socketOf(database);
    {
        const std::lock_guard lock(m_watchdog.m_mutex);
        m_watchdog.m_socket = socket;
        m_watchdog.m_deadline = std::chrono::steady_clock::now() + limit;
        m_watchdog.m_fired = false;
    }
    m_watchdog.m_changed.notify_one();
}

ServerWatchdog::Guard::~Guard()
{
    {
        const std::lock_guard lock(m_watchdog.m_mutex);
        m_watchdog.m_socket = -1;
    }
    m_watchdog.m_changed.notify_one();
}

} // namespace history
