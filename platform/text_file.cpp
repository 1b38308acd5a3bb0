/*
 * Encodes lines to Windows-1250 and replaces the file with them in one step, or decodes such a
 * file whole into one string.
 */
#include "platform/text_file.h"

#include "platform/errors.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace platform {

namespace {

constexpr auto codePage = "windows-1250";

} // namespace

void writeTextFile(const QString& path, const QStringList& lines)
{
    // One encoder serves all the lines, so a single check after the loop covers the whole text
    // before anything on disk is touched.
    QStringEncoder encoder(codePage);
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += encoder.encode(line);
        bytes += "\r\n";
    }
    // A character without a byte in the code page would be written as a substitute.
    if (!encoder.isValid() || encoder.hasError())
        failCannotCreate(path);

    // The bytes go to a temporary file that takes the path's place only at commit().
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        failCannotCreate(path);
}

QString readTextFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        failCannotOpen(path);
    // readAll() returns whatever it got even after an error, so the error is checked separately.
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        failCannotOpen(path);
    QStringDecoder decoder(codePage);
    if (!decoder.isValid())
        failCannotOpen(path);
    return decoder.decode(bytes);
}

} // namespace platform
