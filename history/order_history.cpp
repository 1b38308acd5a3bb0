#include "history/order_history.h"

#include "history/customer_erasure.h"
#include "history/history_fault.h"
#include "history/history_move.h"
#include "history/history_rebuild.h"
#include "history/order_list_query.h"
#include "history/order_rows.h"
#include "history/orders_csv.h"
#include "history/pending_orders.h"
#include "history/price_list_rows.h"
#include "history/schema.h"
#include "history/server_watchdog.h"
#include "history/sql_dialect.h"
#include "history/sql_statement.h"
#include "history/sqlite_file.h"
#include "history/sqlite_handle.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QTemporaryFile>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <type_traits>
#include <utility>

namespace history {

namespace {

// A file that another program is writing fails the call after this long, not the order.
constexpr int busyTimeoutMs = 500;
// libpq's least: a server that does not answer fails the call after two seconds.
constexpr int connectTimeoutSeconds = 2;
// A statement that the server has not answered after this long fails: the server has stopped.
constexpr std::chrono::milliseconds statementLimit{4000};
// Orders kept pending are tried again by reading calls no sooner than this after a refusal;
// the next order and the next start try at once.
constexpr qint64 pendingRetryMs = 30000;

enum class Access { Read, Write };
// What a damaged file costs: the call alone, where it read one order, or a rebuild of the file,
// where the history could not go on without one.
enum class OnDamage { Report, Rebuild };

// The file was replaced by a rebuilt history after this copy opened it.
struct FileReplaced {};

// SQLite's connection to the rebuilt history while it is written: the file is not the history
// until it is complete, so it needs no journal, and it is synced once, at the end.
const QStringList rebuildingSettings = {QStringLiteral("PRAGMA journal_mode = OFF"),
                                        QStringLiteral("PRAGMA synchronous = OFF")};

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

    // Runs the work on the open history, a write in one transaction; none, with the problem set,
    // where anything fails. A damaged SQLite file is rebuilt and the work runs again on the new
    // one, unless the damage is the work's alone to report.
    template <typename Work>
    auto attempt(Access access, OnDamage onDamage, Work work)
        -> std::optional<std::invoke_result_t<Work&, const QSqlDatabase&, const SqlDialect&>>
    {
        m_problem = {};
        bool rebuilt = false;
        bool reconnected = false;
        for (int replaced = 0;;) {
            const bool wasOpen = m_open;
            try {
                open(access);
                std::optional<ServerWatchdog::Guard> watched;
                if (m_watchdog)
                    watched.emplace(*m_watchdog, m_database, statementLimit);
                if (access == Access::Read)
                    return work(m_database, *m_dialect);
                WriteTransaction transaction(m_database, *m_dialect);
                // Another copy may have put a rebuilt file in place while this one waited for it.
                if (fileReplaced())
                    throw FileReplaced{};
                auto result = work(m_database, *m_dialect);
                transaction.commit();
                return result;
            } catch (const FileReplaced&) {
                close();
                if (++replaced < 3)
                    continue;
                fail(orderGone(), false);
            } catch (const SqlFailure& failure) {
                if (m_watchdog && m_watchdog->fired()) {
                    fail(serverNotAnswering(failure.error.text()), true);
                    return std::nullopt;
                }
                const HistoryFault fault = faultOf(failure.error, m_dialect->backend);
                // A connection that the server closed while it was idle (a restart, the
                // administrator) is opened again and the work tried once more; writes are
                // keyed or idempotent, so one that did reach the server is not doubled.
                if (fault.brokenConnection && wasOpen && !reconnected) {
                    reconnected = true;
                    close();
                    continue;
                }
                const bool rebuild = fault.damagedFile && (onDamage == OnDamage::Rebuild || !m_open);
                if (rebuild && !rebuilt) {
                    rebuilt = true;
                    if (rebuildFile())
                        continue;
                    if (!m_problem.reason.isEmpty())
                        return std::nullopt;
                }
                fail(fault, m_dialect->backend == Backend::Postgres);
                m_problem.orderDamaged = fault.damagedFile;
            } catch (const HistoryFault& fault) {
                fail(fault, false);
            }
            return std::nullopt;
        }
    }

    const HistoryProblem& problem() const { return m_problem; }
    HistoryProblem& problem() { return m_problem; }
    std::optional<RebuiltHistory> takeRebuild() { return std::exchange(m_rebuild, std::nullopt); }

private:
    void open(Access access);
    void openFile(const QString& path);
    void openServer(const DatabaseServer& server);
    void addConnection();
    void connect(const QString& databaseName, const QString& options);
    const QString& filePath() const { return std::get<SqliteFile>(m_location).path; }
    void useVersion(int version);
    bool fileReplaced() const;
    void close();
    bool rebuildFile();
    RebuiltHistory writeRebuilt(const QString& rebuiltPath);
    void fail(const HistoryFault& fault, bool closeConnection);

    HistoryLocation m_location;
    QString m_connectionName;
    QSqlDatabase m_database;
    const SqlDialect* m_dialect = &dialectOf(Backend::Sqlite);
    bool m_open = false;
    bool m_readOnly = false;
    std::optional<FileIdentity> m_openedFile;
    std::unique_ptr<ServerWatchdog> m_watchdog; // for a server only
    HistoryProblem m_problem;
    std::optional<RebuiltHistory> m_rebuild;
};

void OrderHistory::Store::open(Access access)
{
    if (const auto* unusable = std::get_if<UnusableSetting>(&m_location))
        throw HistoryFault{unusable->reason, {}};
    // A history opened read-only is written again once its file or folder may be written; one
    // whose file was replaced is opened anew.
    if (m_open && m_readOnly && access == Access::Write && fileAccess(filePath()) == FileAccess::Writable)
        close();
    if (m_open && fileReplaced())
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
        m_openedFile = fileIdentity(path);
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
    if (!m_watchdog)
        m_watchdog = std::make_unique<ServerWatchdog>();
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

bool OrderHistory::Store::fileReplaced() const
{
    if (!m_openedFile || !std::holds_alternative<SqliteFile>(m_location))
        return false;
    const std::optional<FileIdentity> now = fileIdentity(filePath());
    return now && *now != *m_openedFile;
}

// The journals of a file that has been replaced now belong to the file in its place.
void OrderHistory::Store::close()
{
    if (fileReplaced())
        keepJournalsOnClose(m_database);
    m_database.close();
    m_open = false;
    m_openedFile.reset();
}

// Builds a new history of every order that the damaged file still gives, beside it, and puts
// it in the file's place; the damaged file's write lock is held meanwhile, so that no other
// copy writes an order into it that the new history would miss. False, with the problem set,
// where it cannot be done: the damaged file then stays as it was.
bool OrderHistory::Store::rebuildFile()
{
    if (!std::holds_alternative<SqliteFile>(m_location) || !m_database.isOpen() || m_readOnly)
        return false;
    const QString path = filePath();
    const QString rebuiltPath = rebuildingName(path);
    QSqlQuery lock(m_database);
    const bool locked = lock.exec(m_dialect->beginWriting);
    if (!locked && !faultOf(lock.lastError(), Backend::Sqlite).damagedFile) {
        fail(faultOf(lock.lastError(), Backend::Sqlite), false);
        return false;
    }
    try {
        RebuiltHistory rebuilt = writeRebuilt(rebuiltPath);
        rebuilt.damagedFile = replaceDamagedFile(path, rebuiltPath, QDateTime::currentDateTime());
        if (rebuilt.damagedFile.isEmpty())
            throw HistoryFault{QString::fromUtf8("nie można zastąpić uszkodzonego pliku historii"),
                               QDir::toNativeSeparators(path)};
        m_rebuild = std::move(rebuilt);
    } catch (const SqlFailure& failure) {
        removeWithJournals(rebuiltPath);
        fail(faultOf(failure.error, Backend::Sqlite), false);
    } catch (const HistoryFault& fault) {
        removeWithJournals(rebuiltPath);
        fail(fault, false);
    }
    if (locked)
        QSqlQuery(m_database).exec(QStringLiteral("ROLLBACK"));
    close();
    return m_rebuild.has_value();
}

RebuiltHistory OrderHistory::Store::writeRebuilt(const QString& rebuiltPath)
{
    removeWithJournals(rebuiltPath);
    keepPrivate(rebuiltPath);
    const QString connectionName = m_connectionName + QStringLiteral("-rebuilt");
    RebuiltHistory rebuilt;
    {
        QSqlDatabase target = QSqlDatabase::addDatabase(m_dialect->driver, connectionName);
        target.setDatabaseName(rebuiltPath);
        const auto closeTarget = qScopeGuard([&target] { target.close(); });
        if (!target.open())
            throw SqlFailure{target.lastError()};
        for (const QString& setting : rebuildingSettings)
            execute(target, setting);
        upgradeSchema(target, *m_dialect);
        rebuilt = copyReadableOrders(m_database, target, *m_dialect);
    }
    QSqlDatabase::removeDatabase(connectionName);
    if (!syncToDisk(rebuiltPath))
        throw HistoryFault{QString::fromUtf8("nie można zapisać odbudowanej historii"),
                           QDir::toNativeSeparators(rebuiltPath)};
    return rebuilt;
}

// A connection to a server may have broken, and one that failed to open is half made: both
// are opened anew at the next call. An open SQLite file stays open; its transaction has ended.
void OrderHistory::Store::fail(const HistoryFault& fault, bool closeConnection)
{
    m_problem = {fault.reason, fault.details};
    if (closeConnection || !m_open)
        close();
}

OrderHistory::OrderHistory(HistoryLocation location, QString pendingFolder)
    : m_store(std::make_unique<Store>(std::move(location)))
    , m_pending(std::make_unique<PendingOrders>(std::move(pendingFolder)))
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
    orders::OrderRecord keyed = order;
    if (keyed.key.isEmpty())
        keyed.key = orders::newOrderKey();
    // The history has just refused the orders before it: this one waits behind them.
    std::optional<std::int64_t> id;
    if (recordPendingFirst()) {
        id = changed(m_store->attempt(
            Access::Write, OnDamage::Rebuild,
            [&keyed](const QSqlDatabase& database, const SqlDialect&) { return keepOrder(database, keyed); }));
    }
    if (!id) {
        m_pendingRefused.start();
        if (m_pending->keep(keyed))
            m_store->problem().keptPending = true;
    }
    return id;
}

bool OrderHistory::recordPendingFirst()
{
    if (!m_pending->holdsAny())
        return true;
    int recorded = 0;
    bool refused = false;
    for (const orders::OrderRecord& order : m_pending->orders()) {
        const auto id = m_store->attempt(
            Access::Write, OnDamage::Rebuild,
            [&order](const QSqlDatabase& database, const SqlDialect&) { return keepOrder(database, order); });
        if (!id) {
            m_pendingRefused.start();
            refused = true;
            break;
        }
        m_pending->remove(order.key);
        ++recorded;
    }
    m_recordedPending += recorded;
    if (recorded > 0 && m_changeListener)
        m_changeListener();
    // A kept file that cannot be read stays for the user to find, and holds no order back.
    return !refused;
}

void OrderHistory::recordPending()
{
    recordPendingFirst();
}

template <typename Result>
Result OrderHistory::answered(Result result)
{
    // The history answers again: what it refused before goes in now, unless it was refused a
    // moment ago (a file that another program keeps busy would make every keystroke wait). The
    // call's own problem stays the one told.
    const bool refusedLately = m_pendingRefused.isValid() && m_pendingRefused.elapsed() < pendingRetryMs;
    if (m_store->problem().reason.isEmpty() && !refusedLately && m_pending->holdsAny()) {
        recordPendingFirst();
        m_store->problem() = {};
    }
    if (m_store->problem().reason.isEmpty() && !std::exchange(m_binEmptied, true)) {
        emptyBin(QDateTime::currentDateTime().addDays(-daysInBin));
        m_store->problem() = {};
    }
    return result;
}

template <typename Change>
bool OrderHistory::applied(Change change)
{
    return answered(changed(m_store
                                ->attempt(Access::Write, OnDamage::Rebuild,
                                          [&change](const QSqlDatabase& database, const SqlDialect&) {
                                              change(database);
                                              return true;
                                          })
                                .has_value()));
}

bool OrderHistory::notePrinted(std::int64_t id, const QDateTime& at)
{
    return applied([id, &at](const QSqlDatabase& database) { updatePrinted(database, id, at); });
}

bool OrderHistory::noteMailed(std::int64_t id, const QDateTime& at, const QByteArray& pdf)
{
    return applied([id, &at, &pdf](const QSqlDatabase& database) { updateMailed(database, id, at, pdf); });
}

bool OrderHistory::remove(std::int64_t id, const QString& removedBy)
{
    return applied([id, &removedBy](const QSqlDatabase& database) {
        updateRemoved(database, id, QDateTime::currentDateTime(), removedBy);
    });
}

bool OrderHistory::restore(std::int64_t id)
{
    return applied([id](const QSqlDatabase& database) { updateRemoved(database, id, {}, {}); });
}

bool OrderHistory::erase(std::int64_t id)
{
    return applied([id](const QSqlDatabase& database) { deleteOrder(database, id); });
}

bool OrderHistory::eraseCustomerData(const std::vector<orders::OrderRecord>& withoutCustomer)
{
    const bool erased = applied([&withoutCustomer](const QSqlDatabase& database) {
        for (const orders::OrderRecord& order : withoutCustomer)
            storeErasedCustomer(database, order);
    });
    if (!erased)
        return false;
    // Outside any transaction, as SQLite writes a file anew. A server keeps old row versions
    // until its own vacuum reuses them; its dumps hold none.
    const std::optional<bool> compacted =
        m_store->attempt(Access::Read, OnDamage::Report, [](const QSqlDatabase& database, const SqlDialect& dialect) {
            return dialect.backend != Backend::Sqlite || compactFile(database);
        });
    if (compacted == false)
        m_store->problem() = {QString::fromUtf8("inny program czyta teraz plik historii"), {}};
    return true;
}

std::optional<int> OrderHistory::emptyBin(const QDateTime& removedBefore)
{
    const std::optional<int> erased = m_store->attempt(
        Access::Write, OnDamage::Rebuild, [&removedBefore](const QSqlDatabase& database, const SqlDialect&) {
            return deleteRemovedBefore(database, removedBefore);
        });
    // Only a bin that held orders changed the history.
    if (erased > 0)
        changed(true);
    return answered(erased);
}

// An order that cannot be read costs that order alone: the rest of the history stays as it is.
std::optional<orders::OrderRecord> OrderHistory::load(std::int64_t id)
{
    return answered(
        m_store
            ->attempt(Access::Read, OnDamage::Report,
                      [id](const QSqlDatabase& database, const SqlDialect&) { return selectOrder(database, id); })
            .value_or(std::nullopt));
}

std::optional<std::vector<orders::OrderRecord>> OrderHistory::customerOrders(std::int64_t id)
{
    return answered(
        m_store->attempt(Access::Read, OnDamage::Report, [id](const QSqlDatabase& database, const SqlDialect&) {
            std::vector<orders::OrderRecord> orders;
            for (const std::int64_t orderId : sameCustomerOrders(database, id)) {
                if (std::optional<orders::OrderRecord> order = selectOrder(database, orderId))
                    orders.push_back(std::move(*order));
            }
            return orders;
        }));
}

std::vector<orders::CustomerDetails> OrderHistory::recentCustomers(const QString& typed, int limit)
{
    if (limit <= 0)
        return {};
    return answered(m_store
                        ->attempt(Access::Read, OnDamage::Rebuild,
                                  [&typed, limit](const QSqlDatabase& database, const SqlDialect&) {
                                      return history::recentCustomers(database, typed, limit);
                                  })
                        .value_or(std::vector<orders::CustomerDetails>()));
}

std::vector<OrderListRow> OrderHistory::listPage(const ListQuery& query, const std::optional<ListPosition>& after,
                                                 int limit)
{
    if (limit <= 0)
        return {};
    return answered(m_store
                        ->attempt(Access::Read, OnDamage::Rebuild,
                                  [&query, &after, limit](const QSqlDatabase& database, const SqlDialect&) {
                                      return selectListPage(database, query, after, limit);
                                  })
                        .value_or(std::vector<OrderListRow>()));
}

std::optional<int> OrderHistory::exportList(const ListQuery& query, const QString& file)
{
    return answered(m_store->attempt(
        Access::Read, OnDamage::Report, [&query, &file](const QSqlDatabase& database, const SqlDialect&) {
            constexpr int pageSize = 1000;
            QSaveFile csv(file);
            if (!csv.open(QIODevice::WriteOnly))
                throw unwritableExport(file, csv.errorString());
            csv.write(csvHeader());
            int written = 0;
            std::optional<ListPosition> after;
            for (;;) {
                const std::vector<ExportedOrder> page = selectExportPage(database, query, after, pageSize);
                csv.write(csvRows(page));
                written += int(page.size());
                if (page.size() < std::size_t(pageSize))
                    break;
                after = page.back().row.position;
            }
            if (!csv.commit())
                throw unwritableExport(file, csv.errorString());
            return written;
        }));
}

bool OrderHistory::backUp(const QString& file)
{
    return answered(m_store
                        ->attempt(Access::Read, OnDamage::Report,
                                  [&file](const QSqlDatabase& database, const SqlDialect& dialect) {
                                      if (dialect.backend != Backend::Sqlite)
                                          throw serverBackup();
                                      // Made owner-only, then filled: the copy is never readable by others.
                                      QTemporaryFile copy(file + QStringLiteral(".XXXXXX"));
                                      if (!copy.open())
                                          throw unwritableExport(file, copy.errorString());
                                      copy.close();
                                      QSqlQuery vacuum = prepared(database, QStringLiteral("VACUUM INTO ?"));
                                      vacuum.addBindValue(copy.fileName());
                                      execute(vacuum);
                                      if (::rename(QFile::encodeName(copy.fileName()).constData(),
                                                   QFile::encodeName(file).constData())
                                          != 0)
                                          throw unwritableExport(file, QString::fromLocal8Bit(std::strerror(errno)));
                                      copy.setAutoRemove(false);
                                      return true;
                                  })
                        .has_value());
}

std::optional<MovedOrders> OrderHistory::moveFrom(const QString& file, bool renameWhenDone,
                                                  const std::function<bool(int done, int total)>& progress)
{
    MovedOrders moved;
    try {
        HistoryFileSource source(file);
        const std::vector<std::int64_t> ids = source.orderIds();
        moved.total = int(ids.size());
        for (std::size_t first = 0; first < ids.size(); first += ordersMovedTogether) {
            const std::vector<std::int64_t> batch(
                ids.begin() + qsizetype(first),
                ids.begin() + qsizetype(std::min(ids.size(), first + std::size_t(ordersMovedTogether))));
            const std::vector<orders::OrderRecord> orders = source.orders(batch);
            const std::optional<int> recorded = changed(m_store->attempt(
                Access::Write, OnDamage::Rebuild, [&orders](const QSqlDatabase& database, const SqlDialect&) {
                    return recordMissing(database, orders);
                }));
            if (!recorded)
                return std::nullopt;
            moved.recorded += *recorded;
            moved.done += int(batch.size());
            if (!progress(moved.done, moved.total))
                return moved;
        }
        source.close();
    } catch (const SqlFailure& failure) {
        const HistoryFault fault = faultOf(failure.error, Backend::Sqlite);
        m_store->problem() = {fault.reason, fault.details};
        return std::nullopt;
    } catch (const HistoryFault& fault) {
        m_store->problem() = {fault.reason, fault.details};
        return std::nullopt;
    }
    if (renameWhenDone) {
        const QString aside = movedAsideName(file, QDate::currentDate());
        if (QFile::rename(file, aside))
            moved.movedAsideTo = aside;
    }
    return moved;
}

std::optional<std::vector<StoredPriceList>> OrderHistory::storedPriceLists()
{
    return answered(
        m_store->attempt(Access::Read, OnDamage::Report,
                         [](const QSqlDatabase& database, const SqlDialect&) { return selectPriceLists(database); }));
}

bool OrderHistory::keepPriceList(const StoredPriceList& list, const QString& loadedBy)
{
    return answered(m_store
                        ->attempt(Access::Write, OnDamage::Rebuild,
                                  [&](const QSqlDatabase& database, const SqlDialect&) {
                                      upsertPriceList(database, list, QDateTime::currentDateTime(), loadedBy);
                                      return true;
                                  })
                        .has_value());
}

bool OrderHistory::dropPriceList(const QString& name)
{
    return answered(m_store
                        ->attempt(Access::Write, OnDamage::Rebuild,
                                  [&name](const QSqlDatabase& database, const SqlDialect&) {
                                      deletePriceList(database, name);
                                      return true;
                                  })
                        .has_value());
}

const HistoryProblem& OrderHistory::problem() const
{
    return m_store->problem();
}

std::optional<RebuiltHistory> OrderHistory::takeRebuild()
{
    return m_store->takeRebuild();
}

int OrderHistory::takeRecordedPending()
{
    return std::exchange(m_recordedPending, 0);
}

} // namespace history
