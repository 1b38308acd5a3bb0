#include "history/order_history.h"

#include "history/history_fault.h"
#include "history/order_list_query.h"
#include "history/order_rows.h"
#include "history/schema.h"
#include "history/sql_dialect.h"
#include "history/sql_statement.h"
#include "history/sqlite_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <type_traits>
#include <utility>

namespace history {

namespace {

// A file that another program is writing fails the call after this long, not the order.
constexpr int busyTimeoutMs = 500;
// libpq's least: a server that does not answer fails the call after two seconds.
constexpr int connectTimeoutSeconds = 2;

enum class Access { Read, Write };

QString newConnectionName()
{
    static std::atomic<int> made{0};
    return QStringLiteral("skarvel-history-%1").arg(++made);
}

HistoryFault readOnlyFault(FileAccess access, const QString& path)
{
    return access == FileAccess::ReadOnlyFile ? readOnlyFile(path) : readOnlyFolder(QFileInfo(path).absolutePath());
}

} // namespace

class OrderHistory::Store {
public:
    explicit Store(HistoryLocation location)
        : m_location(std::move(location))
        , m_connectionName(newConnectionName())
    {
    }
    ~Store()
    {
        if (!m_database.isValid())
            return;
        m_database.close();
        m_database = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Runs the work on the open history; none, with the problem set, where anything fails. A
    // damaged SQLite file is moved aside and the work runs again on a new one.
    template <typename Work>
    auto attempt(Access access, Work work)
        -> std::optional<std::invoke_result_t<Work&, const QSqlDatabase&, const SqlDialect&>>
    {
        m_problem = {};
        bool movedAside = false;
        while (true) {
            try {
                open(access);
                return work(m_database, *m_dialect);
            } catch (const SqlFailure& failure) {
                const HistoryFault fault = faultOf(failure.error, m_dialect->backend);
                if (fault.damagedFile && !movedAside && moveAside()) {
                    movedAside = true;
                    continue;
                }
                fail(fault, m_dialect->backend == Backend::Postgres);
            } catch (const HistoryFault& fault) {
                fail(fault, false);
            }
            return std::nullopt;
        }
    }

    const HistoryProblem& problem() const { return m_problem; }
    QString takeMovedAsideFile() { return std::exchange(m_movedAsideFile, QString()); }

private:
    void open(Access access);
    void openFile(const QString& path);
    void openServer(const DatabaseServer& server);
    void addConnection();
    void connect(const QString& databaseName, const QString& options);
    const QString& filePath() const { return std::get<SqliteFile>(m_location).path; }
    void useVersion(int version);
    void close();
    bool moveAside();
    void fail(const HistoryFault& fault, bool closeConnection);

    HistoryLocation m_location;
    QString m_connectionName;
    QSqlDatabase m_database;
    const SqlDialect* m_dialect = &dialectOf(Backend::Sqlite);
    bool m_open = false;
    bool m_readOnly = false;
    HistoryProblem m_problem;
    QString m_movedAsideFile;
};

void OrderHistory::Store::open(Access access)
{
    if (const auto* unusable = std::get_if<UnusableSetting>(&m_location))
        throw HistoryFault{unusable->reason, {}};
    // A history opened read-only is written again once its file or folder may be written.
    if (m_open && m_readOnly && access == Access::Write && fileAccess(filePath()) == FileAccess::Writable)
        close();
    if (!m_open) {
        if (const auto* file = std::get_if<SqliteFile>(&m_location))
            openFile(file->path);
        else
            openServer(std::get<DatabaseServer>(m_location));
        m_open = true;
    }
    if (m_readOnly && access == Access::Write)
        throw readOnlyFault(fileAccess(filePath()), filePath());
}

void OrderHistory::Store::openFile(const QString& path)
{
    m_dialect = &dialectOf(Backend::Sqlite);
    const QString folder = QFileInfo(path).absolutePath();
    if (!makePrivateFolder(folder))
        throw cannotCreateFolder(folder);
    const FileAccess access = fileAccess(path);
    m_readOnly = access != FileAccess::Writable;
    if (!m_readOnly) {
        keepPrivate(path);
        connect(path, QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs));
        useVersion(schemaVersion(m_database, *m_dialect));
        return;
    }
    // Nothing to read, and nothing can be written.
    if (!QFileInfo::exists(path))
        throw readOnlyFault(access, path);
    // In a read-only folder SQLite cannot share a WAL file's memory with other readers; nobody
    // can write there either, so the file is read as it stands.
    connect(path, QStringLiteral("QSQLITE_OPEN_READONLY"));
    try {
        useVersion(schemaVersion(m_database, *m_dialect));
        return;
    } catch (const SqlFailure& failure) {
        if (!refusedForWantOfWriting(failure.error))
            throw;
    }
    m_database.close();
    connect(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded)
                + QStringLiteral("?immutable=1"),
            QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
    useVersion(schemaVersion(m_database, *m_dialect));
}

void OrderHistory::Store::openServer(const DatabaseServer& server)
{
    m_dialect = &dialectOf(Backend::Postgres);
    m_readOnly = false;
    addConnection();
    m_database.setHostName(server.host);
    m_database.setPort(server.port);
    m_database.setUserName(server.user);
    connect(server.database, QStringLiteral("connect_timeout=%1").arg(connectTimeoutSeconds));
    useVersion(schemaVersion(m_database, *m_dialect));
}

// The connection is made at the first call and opened again after a failure.
void OrderHistory::Store::addConnection()
{
    if (!QSqlDatabase::isDriverAvailable(m_dialect->driver))
        throw missingDriver(m_dialect->driver);
    if (!m_database.isValid())
        m_database = QSqlDatabase::addDatabase(m_dialect->driver, m_connectionName);
}

void OrderHistory::Store::connect(const QString& databaseName, const QString& options)
{
    addConnection();
    m_database.setDatabaseName(databaseName);
    m_database.setConnectOptions(options);
    if (!m_database.open())
        throw SqlFailure{m_database.lastError()};
}

// A newer schema is neither read nor written; an older one is brought up to date first. The
// connection's settings come after the version check, so that a newer history stays as it is.
void OrderHistory::Store::useVersion(int version)
{
    if (version > knownSchemaVersion)
        throw newerSchema(version, knownSchemaVersion);
    if (m_readOnly) {
        if (version < knownSchemaVersion)
            throw readOnlyFault(fileAccess(filePath()), filePath());
        return;
    }
    for (const QString& setting : m_dialect->afterOpening)
        execute(m_database, setting);
    if (version < knownSchemaVersion) {
        const int upgraded = upgradeSchema(m_database, *m_dialect);
        if (upgraded > knownSchemaVersion)
            throw newerSchema(upgraded, knownSchemaVersion);
    }
}

void OrderHistory::Store::close()
{
    m_database.close();
    m_open = false;
}

bool OrderHistory::Store::moveAside()
{
    if (!std::holds_alternative<SqliteFile>(m_location))
        return false;
    close();
    const QString aside = moveDamagedFileAside(filePath(), QDateTime::currentDateTime());
    if (aside.isEmpty())
        return false;
    m_movedAsideFile = aside;
    return true;
}

// A connection to a server may have broken, and one that failed to open is half made: both
// are opened anew at the next call. An open SQLite file stays open; its transaction has ended.
void OrderHistory::Store::fail(const HistoryFault& fault, bool closeConnection)
{
    m_problem = {fault.reason, fault.details};
    if (closeConnection || !m_open)
        close();
}

OrderHistory::OrderHistory(HistoryLocation location)
    : m_store(std::make_unique<Store>(std::move(location)))
{
}

OrderHistory::~OrderHistory() = default;

template <typename Result>
Result OrderHistory::changed(Result result)
{
    if (result && m_changeListener)
        m_changeListener();
    return result;
}

void OrderHistory::setChangeListener(std::function<void()> listener)
{
    m_changeListener = std::move(listener);
}

std::optional<std::int64_t> OrderHistory::record(const orders::OrderRecord& order)
{
    return changed(m_store->attempt(Access::Write, [&order](const QSqlDatabase& database, const SqlDialect& dialect) {
        return insertOrder(database, dialect, order);
    }));
}

bool OrderHistory::replace(std::int64_t id, const orders::OrderRecord& order)
{
    return changed(m_store
                       ->attempt(Access::Write,
                                 [id, &order](const QSqlDatabase& database, const SqlDialect& dialect) {
                                     replaceOrder(database, dialect, id, order);
                                     return true;
                                 })
                       .has_value());
}

bool OrderHistory::notePrinted(std::int64_t id, const QDateTime& at)
{
    return changed(m_store
                       ->attempt(Access::Write,
                                 [id, &at](const QSqlDatabase& database, const SqlDialect& dialect) {
                                     updatePrinted(database, dialect, id, at);
                                     return true;
                                 })
                       .has_value());
}

bool OrderHistory::noteMailed(std::int64_t id, const QDateTime& at, const QByteArray& pdf)
{
    return changed(m_store
                       ->attempt(Access::Write,
                                 [id, &at, &pdf](const QSqlDatabase& database, const SqlDialect& dialect) {
                                     updateMailed(database, dialect, id, at, pdf);
                                     return true;
                                 })
                       .has_value());
}

bool OrderHistory::remove(std::int64_t id)
{
    return changed(m_store
                       ->attempt(Access::Write,
                                 [id](const QSqlDatabase& database, const SqlDialect& dialect) {
                                     deleteOrder(database, dialect, id);
                                     return true;
                                 })
                       .has_value());
}

std::optional<orders::OrderRecord> OrderHistory::load(std::int64_t id)
{
    return m_store
        ->attempt(Access::Read,
                  [id](const QSqlDatabase& database, const SqlDialect&) { return selectOrder(database, id); })
        .value_or(std::nullopt);
}

std::vector<orders::CustomerDetails> OrderHistory::recentCustomers(const QString& typed, int limit)
{
    if (limit <= 0)
        return {};
    return m_store
        ->attempt(Access::Read,
                  [&typed, limit](const QSqlDatabase& database, const SqlDialect&) {
                      return history::recentCustomers(database, typed, limit);
                  })
        .value_or(std::vector<orders::CustomerDetails>());
}

std::vector<OrderListRow> OrderHistory::listPage(const ListQuery& query, const std::optional<ListPosition>& after,
                                                 int limit)
{
    if (limit <= 0)
        return {};
    return m_store
        ->attempt(Access::Read,
                  [&query, &after, limit](const QSqlDatabase& database, const SqlDialect&) {
                      return selectListPage(database, query, after, limit);
                  })
        .value_or(std::vector<OrderListRow>());
}

const HistoryProblem& OrderHistory::problem() const
{
    return m_store->problem();
}

QString OrderHistory::takeMovedAsideFile()
{
    return m_store->takeMovedAsideFile();
}

} // namespace history
