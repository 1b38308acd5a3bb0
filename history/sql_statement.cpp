/*
 * Turns a false return from Qt's prepare or exec into a thrown SqlFailure that carries the query's
 * last error. A caller with values to bind takes a query from prepared(), binds them and passes it
 * to execute(); fixed text runs in one call. WriteTransaction begins in its constructor and rolls
 * back in its destructor unless commit() has succeeded.
 */
#include "history/sql_statement.h"

namespace history {

QSqlQuery prepared(const QSqlDatabase& database, const QString& sql)
{
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw SqlFailure{query.lastError()};
    return query;
}

void execute(QSqlQuery& query)
{
    if (!query.exec())
        throw SqlFailure{query.lastError()};
}

void execute(const QSqlDatabase& database, const QString& sql)
{
    QSqlQuery query(database);
    if (!query.exec(sql))
        throw SqlFailure{query.lastError()};
}

QVariant selectedValue(const QSqlDatabase& database, const QString& sql)
{
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.exec(sql))
        throw SqlFailure{query.lastError()};
    return query.next() ? query.value(0) : QVariant();
}

WriteTransaction::WriteTransaction(const QSqlDatabase& database, const SqlDialect& dialect)
    : m_database(database)
{
    // If this throws, the destructor does not run, so no ROLLBACK is sent for a transaction that
    // never began.
    execute(m_database, dialect.beginWriting);
}

WriteTransaction::~WriteTransaction()
{
    // After a failure the database may have ended the transaction itself; a failing ROLLBACK
    // then changes nothing.
    if (m_open)
        QSqlQuery(m_database).exec(QStringLiteral("ROLLBACK"));
}

void WriteTransaction::commit()
{
    execute(m_database, QStringLiteral("COMMIT"));
    // Reached only after a successful COMMIT; when COMMIT throws, the destructor still rolls back.
    m_open = false;
}

} // namespace history
