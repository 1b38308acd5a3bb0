/*
 * Reads orders out of one SQLite history file and records those that another history lacks,
 * matched by order key. The constructor of the source settles schema, connection settings and
 * missing keys, so the ids and orders read afterwards are ready to copy. A caller reads them in
 * batches and hands each batch to recordMissing inside a write transaction on the target, then
 * closes the source before renaming its file.
 */
#include "history/history_move.h"

#include "history/history_fault.h"
#include "history/order_rows.h"
#include "history/schema.h"
#include "history/sql_statement.h"

#include <QDir>
#include <QFileInfo>

#include <atomic>

namespace history {

namespace {

QString newSourceName()
{
    // Qt replaces a connection added under a name already in use, so each source takes a fresh
    // number.
    static std::atomic<int> made{0};
    return QStringLiteral("skarvel-history-source-%1").arg(++made);
}

} // namespace

HistoryFileSource::HistoryFileSource(const QString& path)
    : m_connectionName(newSourceName())
{
    const SqlDialect& dialect = dialectOf(Backend::Sqlite);
    if (!QSqlDatabase::isDriverAvailable(dialect.driver))
        throw missingDriver(dialect.driver);
    // SQLite would create a missing file on opening, and the move would then find an empty history
    // instead of reporting the wrong path.
    if (!QFileInfo(path).isFile())
        throw HistoryFault{QString::fromUtf8("nie ma takiego pliku historii"), QDir::toNativeSeparators(path)};
    m_database = QSqlDatabase::addDatabase(dialect.driver, m_connectionName);
    m_database.setDatabaseName(path);
    if (!m_database.open())
        throw SqlFailure{m_database.lastError()};
    const int version = schemaVersion(m_database, dialect);
    // Checked before the settings and the upgrade below, which may write to the file.
    if (version > knownSchemaVersion)
        throw newerSchema(version, knownSchemaVersion);
    for (const QString& setting : dialect.afterOpening)
        execute(m_database, setting);
    if (version < knownSchemaVersion)
        upgradeSchema(m_database, dialect);
    giveKeys();
}

HistoryFileSource::~HistoryFileSource()
{
    close();
    QSqlDatabase::removeDatabase(m_connectionName);
}

void HistoryFileSource::close()
{
    if (!m_database.isValid())
        return;
    m_database.close();
    // Qt wants no copy of the connection left when the destructor calls removeDatabase; the
    // invalid handle also makes a second close return at once.
    m_database = QSqlDatabase();
}

// Committed before anything is copied, so that a move started again finds the same keys.
void HistoryFileSource::giveKeys() const
{
    QSqlQuery keyless = prepared(m_database, QStringLiteral("SELECT id FROM orders WHERE order_key IS NULL"));
    execute(keyless);
    std::vector<std::int64_t> ids;
    while (keyless.next())
        ids.push_back(keyless.value(0).toLongLong());
    // Ends the read before the write transaction starts on the same connection.
    keyless.finish();
    if (ids.empty())
        return;
    WriteTransaction transaction(m_database, dialectOf(Backend::Sqlite));
    QSqlQuery key = prepared(m_database, QStringLiteral("UPDATE orders SET order_key = ? WHERE id = ?"));
    for (const std::int64_t id : ids) {
        key.addBindValue(orders::newOrderKey());
        key.addBindValue(qint64(id));
        execute(key);
    }
    transaction.commit();
}

std::vector<std::int64_t> HistoryFileSource::orderIds() const
{
    QSqlQuery query = prepared(m_database, QStringLiteral("SELECT id FROM orders ORDER BY id"));
    execute(query);
    std::vector<std::int64_t> ids;
    while (query.next())
        ids.push_back(query.value(0).toLongLong());
    return ids;
}

std::vector<orders::OrderRecord> HistoryFileSource::orders(const std::vector<std::int64_t>& ids) const
{
    std::vector<orders::OrderRecord> read;
    for (const std::int64_t id : ids) {
        // An id that gives no order is passed over, so the result can be shorter than ids.
        if (std::optional<orders::OrderRecord> order = selectOrder(m_database, id))
            read.push_back(std::move(*order));
    }
    return read;
}

int recordMissing(const QSqlDatabase& database, const std::vector<orders::OrderRecord>& orders)
{
    QSqlQuery held = prepared(database, QStringLiteral("SELECT 1 FROM orders WHERE order_key = ?"));
    int recorded = 0;
    for (const orders::OrderRecord& order : orders) {
        // The lookup also sees rows inserted earlier in this loop, so a key that occurs twice is
        // recorded and counted once.
        held.addBindValue(order.key);
        execute(held);
        const bool there = held.next();
        held.finish();
        if (there)
            continue;
        insertOrder(database, order);
        ++recorded;
    }
    return recorded;
}

QString movedAsideName(const QString& path, const QDate& date)
{
    const QDir folder = QFileInfo(path).absoluteDir();
    const QString stem = QStringLiteral("historia-przeniesiona-") + date.toString(Qt::ISODate);
    QString name = folder.filePath(stem + QStringLiteral(".sqlite"));
    // The plain name counts as the first, so numbering starts at 2.
    for (int number = 2; QFileInfo::exists(name); ++number)
        name = folder.filePath(QStringLiteral("%1-%2.sqlite").arg(stem).arg(number));
    return name;
}

} // namespace history
