// A file's bytes, read and written whole.
#pragma once

#include <QByteArray>
#include <QString>

namespace support {

// What a file holds; "<unreadable>" where it cannot be read, so that no comparison with
// expected bytes passes by chance.
QByteArray fileBytes(const QString& path);
// Replaces the file's content; false where it cannot.
[[nodiscard]] bool writeBytes(const QString& path, const QByteArray& bytes);
// Bytes that do not compress, the same for the same seed.
QByteArray noise(int size, int seed);
// The file's permission bits as the system has them (0600); -1 where it is missing.
int fileMode(const QString& path);

} // namespace support
