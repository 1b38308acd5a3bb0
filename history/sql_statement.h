// Running SQL where any failure ends the store's call: a statement that fails throws
// SqlFailure, which the store turns into the user's reason at the edge of the call.
#pragma once

#include "history/sql_dialect.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

namespace history {

struct SqlFailure {
    QSqlError error;
};

// A forward-only query, prepared for its values to be bound.
QSqlQuery prepared(const QSqlDatabase& database, const QString& sql);
void execute(QSqlQuery& query);
void execute(const QSqlDatabase& database, const QString& sql);
// The first column of the statement's first row; a null QVariant where it gives no row.
QVariant selectedValue(const QSqlDatabase& database, const QString& sql);

// A transaction that holds the write lock from its start, rolled back unless committed.
class WriteTransaction {
public:
    WriteTransaction(const QSqlDatabase& database, const SqlDialect& dialect);
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;

    void commit();

private:
    QSqlDatabase m_database;
    bool m_open = true;
};

} // namespace history
