// What Qt SQL does not reach of an SQLite connection: SQLite's own handle.
#pragma once

#include <QSqlDatabase>

namespace history {

// Keeps SQLite from deleting the -wal and -shm files when the connection closes. SQLite deletes
// them by name, and once a rebuilt history has taken the file's place, those names are the
// rebuilt history's own journals. False where the connection is none of SQLite's.
bool keepJournalsOnClose(const QSqlDatabase& database);

} // namespace history
