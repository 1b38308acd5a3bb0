/*
 * Reads and writes whole files, reads permission bits and makes repeatable pseudo-random bytes for
 * tests.
 */
#include "support/file_bytes.h"

#include <QFile>
#include <QRandomGenerator>

#include <sys/stat.h>

namespace support {

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

int fileMode(const QString& path)
{
    struct stat status {};
    // stat follows symbolic links, so the mode is the target's. The mask drops the file type:
    // 0100600 becomes 0600.
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 07777) : -1;
}

QByteArray noise(int size, int seed)
{
    QRandomGenerator generator(quint32(seed) + 1);
    QByteArray bytes(size, Qt::Uninitialized);
    // The bound is exclusive, giving 0 to 255.
    for (char& byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

} // namespace support
