// The plain-text working files: Windows-1250 text, every line ended by CR LF.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

// Replaces the file as a whole, so a failed write leaves the old file as it was. Missing
// folders are not created. Any failure, a character outside Windows-1250 included,
// raises "Cannot create file <path>". The new file is readable by its owner only, whatever the
// umask: every file written through here holds a customer's data (the working files, the fax,
// its PDF).
void writeTextFile(const QString& path, const QStringList& lines);

// Writes the bytes as the whole new content of the file, with the same guarantees.
void writeFileAtomically(const QString& path, const QByteArray& bytes);

// The whole file decoded from Windows-1250, line ends included as they stand. Any failure
// raises "Cannot open file <path>".
QString readTextFile(const QString& path);

// The file's lines, split at CR LF, CR or LF; a line break at the end ends the last line rather
// than starting an empty one. Fails as readTextFile does.
QStringList readTextLines(const QString& path);

} // namespace platform
