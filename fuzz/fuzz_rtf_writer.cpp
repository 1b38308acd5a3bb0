// The RTF writer under any text: the document must stay well-formed (one balanced group of
// printable ASCII, every character of the text escaped) and must read back, through a reader
// of its own here, to exactly the paragraphs written, and through the program's own reader
// (platform/text/rtf_reader.h) to the same bytes; the raw input goes to that reader too. With
// SKARVEL_FUZZ_UNRTF set, unrtf reads every document as well.
//
// Input: UTF-16LE code units, every value allowed. U+FDD0 starts a new paragraph and U+FDD1 a
// new run; a Windows-1250 working file can hold neither. Indents and formats cycle through
// those of the fax.
#include "platform/text/rtf_reader.h"
#include "platform/text/rtf_writer.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

constexpr char16_t paragraphMark = 0xFDD0;
constexpr char16_t runMark = 0xFDD1;
constexpr platform::RtfFormat formats[] = {{8, false}, {50, true}, {8, true}, {12.5, false}};
constexpr int indents[] = {0, 5, 25, 40};
const platform::RtfFont font{QStringLiteral("Liberation Mono"), QStringLiteral("Lucida Console"), true};

QList<platform::RtfParagraph> paragraphsOf(const uint8_t* data, size_t size)
{
    QList<platform::RtfParagraph> paragraphs{{indents[0], formats[0], {{QString(), formats[0]}}}};
    int runs = 0;
    for (size_t i = 0; i + 1 < size; i += 2) {
        const auto unit = char16_t(data[i] | data[i + 1] << 8);
        if (unit == paragraphMark) {
            const auto next = paragraphs.size() % 4;
            paragraphs.append({indents[next], formats[next], {{QString(), formats[next]}}});
        } else if (unit == runMark) {
            paragraphs.last().runs.append({QString(), formats[++runs % 4]});
        } else {
            paragraphs.last().runs.last().text += QChar(unit);
        }
    }
    return paragraphs;
}

QString textOf(const platform::RtfParagraph& paragraph)
{
    QString text;
    for (const platform::RtfRun& run : paragraph.runs)
        text += run.text;
    return text;
}

// ---- a reader that shares nothing with the writer ----

struct ReadBack {
    QString error;
    QString fontName;
    QStringList paragraphs;
};

const QString& codePage()
{
    static const QString characters = []() -> QString {
        QByteArray bytes;
        for (int byte = 0; byte < 256; ++byte)
            bytes += char(byte);
        return QStringDecoder("windows-1250").decode(bytes);
    }();
    return characters;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isLetter(char c)
{
    return c >= 'a' && c <= 'z';
}

// The end of the group that starts at start, past its closing brace; size where it has none.
qsizetype groupEnd(const QByteArray& document, qsizetype start)
{
    int depth = 0;
    for (qsizetype i = start; i < document.size(); ++i) {
        if (document[i] == '\\')
            ++i;
        else if (document[i] == '{')
            ++depth;
        else if (document[i] == '}' && --depth == 0)
            return i + 1;
    }
    return document.size();
}

ReadBack readBack(const QByteArray& document)
{
    ReadBack result;
    auto failed = [&result](const char* why) {
        result.error = QString::fromLatin1(why);
        return result;
    };
    if (!document.startsWith("{\\rtf1"))
        return failed("no RTF header");
    QString paragraph;
    int depth = 0;
    int fontTableDepth = 0;
    bool skipFallback = false;
    const qsizetype size = document.size();
    for (qsizetype i = 0; i < size;) {
        const auto c = uchar(document[i]);
        if (c >= 0x7F || (c < 0x20 && c != '\n'))
            return failed("a byte that is not printable ASCII");
        if (depth == 0 && i > 0) {
            if (c == '\n' && i == size - 1)
                break;
            return failed("something after the document's group");
        }
        // A destination marked \* is one that a reader may pass over whole.
        if (c == '{' && document.mid(i + 1).startsWith("\\*")) {
            i = groupEnd(document, i);
            continue;
        }
        if (c == '{') {
            ++depth;
            if (document.mid(i + 1).startsWith("\\fonttbl"))
                fontTableDepth = depth;
            ++i;
            continue;
        }
        if (c == '}') {
            if (fontTableDepth == depth)
                fontTableDepth = 0;
            --depth;
            ++i;
            continue;
        }
        if (c == '\n') {
            ++i;
            continue;
        }
        QString text;
        bool fallbackCandidate = true;
        if (c != '\\') {
            text = QChar(c);
            ++i;
        } else {
            if (i + 1 >= size)
                return failed("a backslash at the end");
            const char next = document[i + 1];
            if (next == '\\' || next == '{' || next == '}') {
                text = QChar(next);
                i += 2;
            } else if (next == '\'') {
                const int high = i + 3 < size ? hexDigit(document[i + 2]) : -1;
                const int low = i + 3 < size ? hexDigit(document[i + 3]) : -1;
                if (high < 0 || low < 0)
                    return failed("a broken \\' escape");
                text = codePage().at(high * 16 + low);
                i += 4;
            } else if (isLetter(next)) {
                qsizetype end = i + 1;
                while (end < size && isLetter(document[end]))
                    ++end;
                const QByteArray word = document.mid(i + 1, end - i - 1);
                const qsizetype numberStart = end;
                if (end < size && document[end] == '-')
                    ++end;
                while (end < size && document[end] >= '0' && document[end] <= '9')
                    ++end;
                const QByteArray number = document.mid(numberStart, end - numberStart);
                if (end < size && document[end] == ' ')
                    ++end;
                i = end;
                fallbackCandidate = false;
                if (word == "par") {
                    if (depth != 1 || fontTableDepth)
                        return failed("a paragraph break inside a group");
                    result.paragraphs << paragraph;
                    paragraph.clear();
                    continue;
                }
                if (word == "tab") {
                    text = QStringLiteral("\t");
                } else if (word == "u") {
                    bool valid = false;
                    const int code = number.toInt(&valid);
                    if (!valid || code < -32768 || code > 32767)
                        return failed("a broken \\u");
                    text = QChar(char16_t(code));
                    skipFallback = true;
                } else {
                    continue;
                }
            } else {
                return failed("an unknown control symbol");
            }
        }
        // \uc1: the one character after \uN stands in for it in readers without Unicode.
        if (fallbackCandidate && skipFallback) {
            skipFallback = false;
            continue;
        }
        if (fontTableDepth)
            result.fontName += text;
        else if (depth == 1)
            paragraph += text;
        else
            return failed("text in an unexpected group");
    }
    if (depth != 0)
        return failed("unbalanced groups");
    result.paragraphs << paragraph;
    return result;
}

[[noreturn]] void fail(const QString& why, const QByteArray& document)
{
    std::fprintf(stderr, "%s\ndocument:\n%s\n", qPrintable(why), document.left(4000).constData());
    std::abort();
}

// The file that unrtf reads, in a folder of the process's own: made with a name that no one
// can guess ahead and open to no one else, so that no file or link of another user's stands in
// for it; removed with the folder at exit. Empty where no such folder can be made.
QString unrtfInput()
{
    static const QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/skarvel-fuzz-XXXXXX"));
    return folder.isValid() ? folder.filePath(QStringLiteral("document.rtf")) : QString();
}

// unrtf reads the document without complaint and finds the paragraphs of plain letters.
void checkWithUnrtf(const QList<platform::RtfParagraph>& paragraphs, const QByteArray& document)
{
    const QString input = unrtfInput();
    if (input.isEmpty())
        fail(QStringLiteral("no folder of its own for unrtf's file"), document);
    QFile file(input);
    if (!file.open(QIODevice::WriteOnly) || file.write(document) != document.size())
        fail(QStringLiteral("cannot write %1").arg(input), document);
    file.close();
    QProcess unrtf;
    unrtf.setProcessChannelMode(QProcess::MergedChannels);
    unrtf.start(QStringLiteral("unrtf"), {QStringLiteral("--text"), input});
    if (!unrtf.waitForFinished(-1))
        fail(QStringLiteral("cannot run unrtf"), document);
    const QByteArray output = unrtf.readAll();
    if (unrtf.exitStatus() != QProcess::NormalExit || unrtf.exitCode() != 0)
        fail(QStringLiteral("unrtf failed:\n") + QString::fromLocal8Bit(output), document);
    for (const platform::RtfParagraph& paragraph : paragraphs) {
        const QString text = textOf(paragraph);
        const bool plainLetters = !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) {
            return c.unicode() < 0x80 && c.isLetterOrNumber();
        });
        if (plainLetters && !output.contains(text.toLatin1()))
            fail(QStringLiteral("unrtf does not find \"%1\":\n%2").arg(text, QString::fromLocal8Bit(output)), document);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool withUnrtf = qEnvironmentVariableIsSet("SKARVEL_FUZZ_UNRTF");
    const QList<platform::RtfParagraph> paragraphs = paragraphsOf(data, size);
    const QByteArray document = platform::rtfDocument(font, paragraphs);

    const ReadBack back = readBack(document);
    if (!back.error.isEmpty())
        fail(back.error, document);
    if (back.fontName != font.name + QLatin1Char(';'))
        fail(QStringLiteral("the font table names \"%1\"").arg(back.fontName), document);
    if (back.paragraphs.size() != paragraphs.size())
        fail(QStringLiteral("%1 paragraphs read back of %2").arg(back.paragraphs.size()).arg(paragraphs.size()),
             document);
    for (qsizetype i = 0; i < paragraphs.size(); ++i)
        if (back.paragraphs.at(i) != textOf(paragraphs.at(i)))
            fail(QStringLiteral("paragraph %1 reads back otherwise").arg(i), document);
    // The program's own reader takes the document back whole: written again, the same bytes.
    const std::optional<platform::RtfContent> read = platform::readRtfDocument(document);
    if (!read)
        fail(QStringLiteral("the program's reader refuses the document"), document);
    if (platform::rtfDocument(read->font, read->paragraphs) != document)
        fail(QStringLiteral("the program's reader gives another document"), document);
    // Whatever bytes it is given, the reader answers and never reads out of bounds.
    platform::readRtfDocument(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (withUnrtf)
        checkWithUnrtf(paragraphs, document);
    return 0;
}
