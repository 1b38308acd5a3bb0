// The SQLite file as a file: whether this process may write it, and moving a damaged one out
// of the way.
#pragma once

#include <QDateTime>
#include <QString>

namespace history {

enum class FileAccess { Writable, ReadOnlyFile, ReadOnlyFolder };

// A read-only folder counts too: SQLite writes its journal beside the file.
FileAccess fileAccess(const QString& path);

// The folder, and every folder above it that is missing, made readable by this user only; false
// when it cannot be made.
bool makePrivateFolder(const QString& folder);

// The history holds customers' names, tax numbers and telephones: the file and its journals are
// readable by their owner only. A missing file is created so (SQLite gives its journals the
// file's rights); one found with wider rights is narrowed.
void keepPrivate(const QString& path);

// Renames the file, with its -wal and -shm files, to <name>-uszkodzona-<yyyy-MM-dd-HHmmss>.sqlite
// beside it, so that nothing in it is lost and a new history can start in its place; the new
// path, or an empty string where it cannot be moved.
QString moveDamagedFileAside(const QString& path, const QDateTime& now);

} // namespace history
