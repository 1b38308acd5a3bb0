// Where the order history lives: the SQLite file in the user's data folder, or the PostgreSQL
// server that historia.conf in the user's configuration folder names.
#pragma once

#include <QString>

#include <optional>
#include <variant>

namespace history {

struct SqliteFile {
    QString path;
};

// historia.conf: host, port, database, user. The password comes from the server's password
// file (~/.pgpass or PGPASSFILE), never from the program.
struct DatabaseServer {
    QString host; // a host name, or a folder holding the server's Unix socket
    int port = 5432;
    QString database;
    QString user;
};

// A historia.conf that cannot be used: why, in Polish.
struct UnusableSetting {
    QString reason;
};

using HistoryLocation = std::variant<SqliteFile, DatabaseServer, UnusableSetting>;

// historia.conf in QStandardPaths::AppConfigLocation when it exists, else historia.sqlite in
// QStandardPaths::AppDataLocation. Reads one small file; opens nothing.
HistoryLocation historyLocation();
// historia.sqlite in QStandardPaths::AppDataLocation: this computer's own history.
QString localHistoryFile();
// This computer's own history file where the history in use is a server and the file is there:
// its orders are to be moved to the server. Empty otherwise.
QString localHistoryToMove(const HistoryLocation& location);
// Where orders that the history refused wait to be recorded: "oczekujace" in
// QStandardPaths::AppDataLocation, wherever the history itself lives.
QString pendingOrdersFolder();
// The setting file's content, read alone; for tests and for historyLocation.
HistoryLocation serverFromSetting(const QString& settingFile);

} // namespace history
