// The history's tables, the same on SQLite and PostgreSQL, and the steps that bring an older
// history up to them. The version is SQLite's user_version, or the one row of schema_version
// on the server; a database without either is empty and gets the whole schema.
#pragma once

#include "history/sql_dialect.h"

#include <QSqlDatabase>

namespace history {

// The version this program writes and reads.
constexpr int knownSchemaVersion = 9;

// The database's schema version, 0 for an empty one. Throws SqlFailure.
int schemaVersion(const QSqlDatabase& database, const SqlDialect& dialect);
// Brings the database up to the known version in one transaction, unless another program has
// meanwhile put a newer one there; the version it then holds. Throws SqlFailure.
int upgradeSchema(const QSqlDatabase& database, const SqlDialect& dialect);

} // namespace history
