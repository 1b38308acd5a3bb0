/*
 * Parses the narrow RTF dialect of rtfDocument by walking once through the bytes with a single
 * position. The fixed header comes first, then the font table, the generator group and the page
 * line, then paragraphs up to the closing brace. Each step either takes what it expects and moves
 * on or fails, and a failure anywhere makes the whole result empty. The expected strings mirror
 * the writer's literals, so a change to the output there needs the same change here.
 */
#include "platform/text/rtf_reader.h"

#include "platform/text/windows1250.h"

#include <QStringDecoder>

#include <cctype>

namespace platform {

namespace {

// The writer multiplies by these same factors, so the divisions here undo it: "\li400" is an
// indent of 20 points.
constexpr int twipsPerPoint = 20;
constexpr int halfPointsPerPoint = 2;

// A control word and its number, as "\fs16" or "\b" give them.
struct ControlWord {
    QByteArray word;
    std::optional<int> number;
};

class Reader {
public:
    explicit Reader(const QByteArray& bytes)
        : m_bytes(bytes)
    {
    }

    // The header must match byte for byte. The page line after the generator is passed over
    // unread, since paper and margins have no place in RtfContent.
    std::optional<RtfContent> read()
    {
        if (!skip("{\\rtf1\\ansi\\ansicpg1250\\deff0\\uc1\n") || !readFontTable()
            || !skip("{\\*\\generator Skarvel;}\n") || !skipLine())
            return std::nullopt;
        while (m_position < m_bytes.size() && m_bytes.at(m_position) != '}') {
            if (!readParagraph())
                return std::nullopt;
        }
        // Bytes after the final brace and line break also refuse the document.
        if (!skip("}\n") || m_position != m_bytes.size())
            return std::nullopt;
        return m_content;
    }

private:
    // Moves the position only on a match, so a caller can try one alternative after another, as
    // readFontTable does with the two font families.
    bool skip(QByteArrayView expected)
    {
        if (!QByteArrayView(m_bytes).sliced(m_position).startsWith(expected))
            return false;
        m_position += expected.size();
        return true;
    }

    bool skipLine()
    {
        const qsizetype end = m_bytes.indexOf('\n', m_position);
        if (end < 0)
            return false;
        m_position = end + 1;
        return true;
    }

    bool readFontTable()
    {
        if (!skip("{\\fonttbl{\\f0"))
            return false;
        if (skip("\\fmodern\\fprq1"))
            m_content.font.fixedPitch = true;
        else if (!skip("\\fnil"))
            return false;
        if (!skip("\\fcharset238 "))
            return false;
        // The name ends at the brace that opens the alternative's group or, without one, at the
        // semicolon that closes the entry.
        std::optional<QString> name = readTextUntil("{;");
        if (!name)
            return false;
        m_content.font.name = *name;
        if (skip("{\\*\\falt ")) {
            std::optional<QString> alternative = readTextUntil("}");
            if (!alternative || !skip("}"))
                return false;
            m_content.font.alternative = *alternative;
        }
        return skip(";}}\n");
    }

    // "\pard\li<twips>\fi0 ", then runs, each "\plain\f0\fs<half points>[\b] " and its text,
    // and "\par" after the format of the paragraph's end, but for the last paragraph.
    bool readParagraph()
    {
        const std::optional<ControlWord> pard = readControlWord();
        const std::optional<ControlWord> indent = readControlWord();
        const std::optional<ControlWord> firstIndent = readControlWord();
        if (!pard || pard->word != "pard" || !indent || indent->word != "li" || !indent->number || !firstIndent
            || firstIndent->word != "fi" || firstIndent->number != 0 || !skip(" "))
            return false;
        RtfParagraph paragraph;
        paragraph.indentPoints = *indent->number / twipsPerPoint;
        while (skip("\\plain")) {
            const std::optional<RtfFormat> format = readFormat();
            if (!format)
                return false;
            // Checked before reading text: a format directly followed by "\par" belongs to the
            // paragraph's end, and would otherwise be stored as a run with empty text.
            if (skip("\\par\n")) {
                paragraph.markFormat = *format;
                m_content.paragraphs.append(paragraph);
                return true;
            }
            std::optional<QString> text = readTextUntil("\\}");
            if (!text)
                return false;
            paragraph.runs.append({*text, *format});
        }
        // Only the last paragraph ends without "\par": the end of the document follows.
        m_content.paragraphs.append(paragraph);
        // The brace is only looked at, because read() takes it as the end of the document.
        return nextIs("}");
    }

    std::optional<RtfFormat> readFormat()
    {
        const std::optional<ControlWord> font = readControlWord();
        const std::optional<ControlWord> size = readControlWord();
        if (!font || font->word != "f" || font->number != 0 || !size || size->word != "fs" || !size->number)
            return std::nullopt;
        // Divided as qreal to keep half sizes: "\fs17" is 8.5 points.
        RtfFormat format{qreal(*size->number) / halfPointsPerPoint, false};
        if (skip("\\b"))
            format.bold = true;
        // Takes exactly one blank, the delimiter of the control word; further blanks belong to the
        // text.
        if (!skip(" "))
            return std::nullopt;
        return format;
    }

    bool nextIs(QByteArrayView expected) const
    {
        return QByteArrayView(m_bytes).sliced(m_position).startsWith(expected);
    }

    // Takes the backslash, the letters and an optional signed number: "\fs16" gives "fs" and 16,
    // "\b" gives "b" and no number. A blank after it is left to the caller.
    std::optional<ControlWord> readControlWord()
    {
        if (!skip("\\"))
            return std::nullopt;
        ControlWord control;
        while (m_position < m_bytes.size() && std::isalpha(uchar(m_bytes.at(m_position))))
            control.word += m_bytes.at(m_position++);
        qsizetype digits = m_position;
        if (digits < m_bytes.size() && m_bytes.at(digits) == '-')
            ++digits;
        while (digits < m_bytes.size() && std::isdigit(uchar(m_bytes.at(digits))))
            ++digits;
        if (digits > m_position) {
            bool valid = false;
            control.number = m_bytes.mid(m_position, digits - m_position).toInt(&valid);
            if (!valid)
                return std::nullopt;
            m_position = digits;
        }
        if (control.word.isEmpty())
            return std::nullopt;
        return control;
    }

    // Text as appendText writes it, up to (not taking) the first of the stop characters that
    // stands for itself; a control word that is not text stops it too.
    std::optional<QString> readTextUntil(QByteArrayView stops)
    {
        QString text;
        QByteArray codePage;
        QStringDecoder decoder(windows1250);
        const auto flush = [&] {
            text += decoder.decode(codePage);
            codePage.clear();
        };
        while (m_position < m_bytes.size()) {
            const char byte = m_bytes.at(m_position);
            if (byte == '\\') {
                const char next = m_position + 1 < m_bytes.size() ? m_bytes.at(m_position + 1) : '\0';
                if (next == '\\' || next == '{' || next == '}') {
                    codePage += next;
                    m_position += 2;
                } else if (next == '\'') {
                    // Two hexadecimal digits give one byte: "\'b9" adds 0xB9, which Windows-1250
                    // decodes as "ą".
                    bool valid = false;
                    const int value = m_bytes.mid(m_position + 2, 2).toInt(&valid, 16);
                    if (!valid)
                        return std::nullopt;
                    codePage += char(value);
                    m_position += 4;
                } else if (nextIs("\\tab ")) {
                    // The blank after "\tab" is its delimiter and is taken with it, not added to
                    // the text.
                    codePage += '\t';
                    // The digit or minus sign tells a character code from a longer control word
                    // that merely begins with "u".
                    m_position += 5;
                } else if (nextIs("\\u") && m_position + 2 < m_bytes.size()
                           && (std::isdigit(uchar(m_bytes.at(m_position + 2))) || m_bytes.at(m_position + 2) == '-')) {
                    flush();
                    const std::optional<ControlWord> unicode = readControlWord();
                    if (!unicode || !unicode->number || !skip("?"))
                        return std::nullopt;
                    text += QChar(char16_t(*unicode->number));
                } else {
                    // Leaves the position on the backslash, so that readParagraph sees the
                    // "\plain" that begins the next run.
                    break;
                }
            } else if (stops.contains(byte) || byte == '\n' || byte == '\r') {
                break;
            } else {
                codePage += byte;
                ++m_position;
            }
        }
        flush();
        if (decoder.hasError())
            return std::nullopt;
        return text;
    }

    // Held by reference, so the bytes must outlive the reader; readRtfDocument finishes with it
    // within one expression.
    const QByteArray& m_bytes;
    qsizetype m_position = 0;
    RtfContent m_content;
};

} // namespace

std::optional<RtfContent> readRtfDocument(const QByteArray& bytes)
{
    return Reader(bytes).read();
}

} // namespace platform
