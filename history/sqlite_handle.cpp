/*
 * Takes the sqlite3 pointer out of Qt's driver and sets the persistent WAL flag on the
 * connection's main database through a function looked up in the SQLite library at run time.
 */
#include "history/sqlite_handle.h"

#include "history/driver_library.h"

#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

namespace history {

bool keepJournalsOnClose(const QSqlDatabase& database)
{
    const QVariant handle = database.driver()->handle();
    // The type name is checked before the cast, since another driver's handle points to a
    // different type.
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    sqlite3* const connection = *static_cast<sqlite3* const*>(handle.constData());
    const auto fileControl =
        driverLibraryFunction<decltype(sqlite3_file_control)>("libsqlite3.so.0", "sqlite3_file_control");
    if (!connection || !fileControl)
        return false;
    int keep = 1;
    return fileControl(connection, "main", SQLITE_FCNTL_PERSIST_WAL, &keep) == SQLITE_OK;
}

} // namespace history
