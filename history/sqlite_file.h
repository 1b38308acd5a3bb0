// The SQLite file as a file: whether this process may write it, which file it is, and putting
// a rebuilt history in the place of a damaged one.
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

#include <sys/types.h>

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

// Which file a path names, so that a copy of the program notices when another has put a rebuilt
// history in the place of the file it opened.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};
// None where the path names no file.
std::optional<FileIdentity> fileIdentity(const QString& path);

// Where a damaged history is rebuilt before it takes the damaged file's place: beside it, so
// that one rename puts it there.
QString rebuildingName(const QString& path);
// Writes the file's data through to the disk; false where it cannot.
bool syncToDisk(const QString& path);
// Removes the file with its -wal and -shm files.
void removeWithJournals(const QString& path);

// Puts the rebuilt history in the place of the damaged one by one rename, and keeps the damaged
// file with its -wal and -shm files as <name>-uszkodzona-<yyyy-MM-dd-HHmmss>.sqlite beside it,
// so that nothing in it is lost; that name, or an empty string where it could not be done (and
// then the damaged file is where it was).
QString replaceDamagedFile(const QString& path, const QString& rebuilt, const QDateTime& now);

} // namespace history
