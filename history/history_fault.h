// Why a call of the order history failed, for the user: the reason in Polish, which the
// message "Zamówienie nie zostało dodane do historii zamówień: <reason>." completes, and the
// database's own words for the message's details.
#pragma once

#include "history/sql_dialect.h"

#include <QSqlError>
#include <QString>

namespace history {

struct HistoryFault {
    QString reason;
    QString details;
    bool damagedFile = false;      // SQLite's file is no database any more, or a broken one
    bool brokenConnection = false; // the server closed or lost the connection, or never answered
};

// The fault that the database's error stands for.
HistoryFault faultOf(const QSqlError& error, Backend backend);
// Whether SQLite refused for want of writing: a read-only file, or one it could not open so,
// as the shared memory of a WAL file in a read-only folder.
bool refusedForWantOfWriting(const QSqlError& error);

HistoryFault readOnlyFile(const QString& path);
HistoryFault readOnlyFolder(const QString& folder);
HistoryFault cannotCreateFolder(const QString& folder);
HistoryFault newerSchema(int found, int known);
HistoryFault missingDriver(const QString& driver);
HistoryFault orderGone();
HistoryFault unwritableExport(const QString& file, const QString& details);
HistoryFault serverBackup();
HistoryFault serverNotAnswering(const QString& details);

} // namespace history
