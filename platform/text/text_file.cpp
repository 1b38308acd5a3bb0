#include "platform/text/text_file.h"

#include "platform/desktop/errors.h"
#include "platform/text/windows1250.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace platform {

void writeTextFile(const QString& path, const QStringList& lines)
{
    // Stateless, so that a lone surrogate ending one line is an error there rather than held
    // back into the next line or lost at the end.
    QStringEncoder encoder(windows1250, QStringConverter::Flag::Stateless);
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += encoder.encode(line);
        bytes += "\r\n";
    }
    // A character without a byte in the code page would be written as a substitute.
    if (!encoder.isValid() || encoder.hasError())
        failCannotCreate(path);

    writeFileAtomically(path, bytes);
}

void writeFileAtomically(const QString& path, const QByteArray& bytes)
{
    // Only a regular file is replaced: where the path leads to a device or a pipe, QSaveFile
    // would put its new file beside that and rename it over it, device and all.
    const QFileInfo target(path);
    if (target.exists() && !target.isFile())
        failCannotCreate(path);
    // commit() misses a failure of its own last flush (a full disk) and would put a half
    // file in place, so the flush is checked first; on failure QSaveFile drops the new file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        failCannotCreate(path);
    // A file system without owners and modes (a memory stick's) takes the file as it can.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    if (file.write(bytes) != bytes.size() || !file.flush() || !file.commit())
        failCannotCreate(path);
}

QString readTextFile(const QString& path)
{
    // A device or a pipe in the file's place would make the read wait or never end.
    if (!QFileInfo(path).isFile())
        failCannotOpen(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        failCannotOpen(path);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        failCannotOpen(path);
    QStringDecoder decoder(windows1250);
    if (!decoder.isValid())
        failCannotOpen(path);
    return decoder.decode(bytes);
}

QStringList readTextLines(const QString& path)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = readTextFile(path).split(lineBreak);
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace platform
