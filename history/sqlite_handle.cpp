#include "history/sqlite_handle.h"

#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

namespace history {

void keepJournalsOnClose(const QSqlDatabase& database)
{
    const QVariant handle = database.driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return;
    sqlite3* const connection = *static_cast<sqlite3* const*>(handle.constData());
    if (!connection)
        return;
    int keep = 1;
    sqlite3_file_control(connection, "main", SQLITE_FCNTL_PERSIST_WAL, &keep);
}

} // namespace history
