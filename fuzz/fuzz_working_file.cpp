// The Windows-1250 working files under any content. Written lines read back identically: a
// write succeeds exactly when every character has a byte in the code page, leaves that byte and
// CR LF after each line, and a failed write leaves the file as it was. Any bytes found in a
// working file read back as one character each, which the code page turns into the same bytes.
//
// Input: a first byte that picks the direction. Even: lines written, as UTF-16LE code units of
// every value, U+FDD0 ending a line (the last may go without). Odd: the bytes of a file to read.
#include "platform/desktop/errors.h"
#include "platform/text/text_file.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

constexpr char16_t lineMark = 0xFDD0;
// The working file, in a folder of the process's own: made with a name that no one can guess
// ahead and open to no one else, so that no file or link of another user's stands in for it;
// removed with the folder at exit.
const QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/skarvel-fuzz-XXXXXX"));
const QString path = folder.filePath(QStringLiteral("working-file.dat"));

[[noreturn]] void fail(const char* why)
{
    std::fprintf(stderr, "%s\n", why);
    std::abort();
}

QByteArray bytesOnDisk()
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The code page's bytes for the text, or nothing when a character has none. One code unit at a
// time, so that nothing carries over from one to the next.
std::optional<QByteArray> codePageBytes(const QString& text)
{
    QByteArray bytes;
    for (const QChar character : text) {
        QStringEncoder encoder("windows-1250", QStringConverter::Flag::Stateless);
        const QByteArray byte = encoder.encode(QStringView(&character, 1));
        if (encoder.hasError() || byte.size() != 1)
            return std::nullopt;
        bytes += byte;
    }
    return bytes;
}

void writeAndReadBack(const uint8_t* data, size_t size)
{
    QStringList lines;
    QString line;
    for (size_t i = 0; i + 1 < size; i += 2) {
        const auto unit = char16_t(data[i] | data[i + 1] << 8);
        if (unit == lineMark) {
            lines << line;
            line.clear();
        } else {
            line += QChar(unit);
        }
    }
    if (!line.isEmpty())
        lines << line;
    std::optional<QByteArray> expected = QByteArray();
    for (const QString& line : std::as_const(lines)) {
        const std::optional<QByteArray> bytes = codePageBytes(line);
        if (!bytes) {
            expected.reset();
            break;
        }
        *expected += *bytes + "\r\n";
    }

    const QByteArray before = bytesOnDisk();
    try {
        platform::writeTextFile(path, lines);
    } catch (const platform::ReportedError& error) {
        if (expected)
            fail("a write the code page could hold failed");
        if (error.message() != QStringLiteral("Cannot create file ") + path)
            fail("a failed write reported something else");
        if (bytesOnDisk() != before)
            fail("a failed write changed the file");
        return;
    }
    if (!expected)
        fail("a write the code page could not hold succeeded");
    if (bytesOnDisk() != *expected)
        fail("the file holds other bytes than the lines' own");
    const QString joined = lines.isEmpty() ? QString() : lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    if (platform::readTextFile(path) != joined)
        fail("the file reads back otherwise");
}

void readFoundBytes(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        fail("cannot write the file to read");
    file.close();
    const QString text = platform::readTextFile(path);
    if (text.size() != bytes.size())
        fail("a byte did not read as one character");
    if (codePageBytes(text) != bytes)
        fail("the characters read do not turn back into the bytes");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (!folder.isValid())
        fail("no folder of its own for the working file");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    if (data[0] % 2 == 0)
        writeAndReadBack(data + 1, size - 1);
    else
        readFoundBytes(data + 1, size - 1);
    return 0;
}
