#include "platform/text/rtf_writer.h"

#include "platform/text/fax_page.h"
#include "platform/text/windows1250.h"

#include <QHash>
#include <QSizeF>
#include <QStringDecoder>

namespace platform {

namespace {

constexpr int twipsPerPoint = 20;
constexpr qreal twipsPerMillimetre = 1440 / 25.4;
constexpr int halfPointsPerPoint = 2;
// The Central European character set, which Windows-1250 is.
constexpr int centralEuropeanCharset = 238;

// The byte of every character above ASCII that Windows-1250 holds.
const QHash<char16_t, char>& windows1250Bytes()
{
    static const QHash<char16_t, char> bytes = [] {
        QHash<char16_t, char> result;
        QStringDecoder decoder(windows1250);
        for (int byte = 0x80; byte <= 0xFF; ++byte) {
            const char code = char(byte);
            const QString decoded = decoder.decode(QByteArrayView(&code, 1));
            if (decoded.size() == 1 && decoded.at(0) != QChar::ReplacementCharacter)
                result.insert(decoded.at(0).unicode(), code);
        }
        return result;
    }();
    return bytes;
}

void appendByte(QByteArray& out, char byte)
{
    out += "\\'";
    out += QByteArray::number(uchar(byte), 16).rightJustified(2, '0');
}

// Printable ASCII stands as it is but for the three characters that make the structure;
// everything else is written by its code, so typed text can never become a control word
// or a group. A blank after a blank is written by its code too: readers that take the text
// word by word would fold a run of blanks, and the fax's columns are aligned by them.
void appendText(QByteArray& out, const QString& text)
{
    const QHash<char16_t, char>& bytes = windows1250Bytes();
    char16_t previous = 0;
    for (const QChar character : text) {
        const char16_t code = character.unicode();
        if (code == u' ' && previous == u' ') {
            appendByte(out, ' ');
        } else if (code == u'\\' || code == u'{' || code == u'}') {
            out += '\\';
            out += char(code);
        } else if (code == u'\t') {
            out += "\\tab ";
        } else if (code >= 0x20 && code < 0x7F) {
            out += char(code);
        } else if (const auto byte = bytes.constFind(code); byte != bytes.constEnd()) {
            appendByte(out, *byte);
        } else {
            // Readers without Unicode show the one fallback character after it.
            out += "\\u";
            out += QByteArray::number(qint16(code));
            out += '?';
        }
        previous = code;
    }
}

void appendFormat(QByteArray& out, const RtfFormat& format)
{
    out += "\\plain\\f0\\fs";
    out += QByteArray::number(qRound(format.pointSize * halfPointsPerPoint));
    if (format.bold)
        out += "\\b";
    out += ' ';
}

// Readers that lack the face replace it by one of the same family and pitch, or by the
// alternative where they have that.
void appendFontTable(QByteArray& out, const RtfFont& font)
{
    out += "{\\fonttbl{\\f0";
    out += font.fixedPitch ? "\\fmodern\\fprq1" : "\\fnil";
    out += "\\fcharset";
    out += QByteArray::number(centralEuropeanCharset);
    out += ' ';
    appendText(out, font.name);
    if (!font.alternative.isEmpty()) {
        out += "{\\*\\falt ";
        appendText(out, font.alternative);
        out += '}';
    }
    out += ";}}\n";
}

// A document that names no writer is taken by LibreOffice for Word's and laid out as Word
// lays out runs of blanks, each blank a sixth of an em wider than the letters, which would
// break the fax's columns.
void appendGenerator(QByteArray& out)
{
    out += "{\\*\\generator Skarvel;}\n";
}

QByteArray twips(qreal millimetres)
{
    return QByteArray::number(qRound(millimetres * twipsPerMillimetre));
}

// The fax's paper and margins, those of its PDF: a document that names none is laid out on the
// reader's default paper, US Letter under many a locale.
void appendPage(QByteArray& out)
{
    const QSizeF paper = QPageSize(faxPageSize).size(QPageSize::Millimeter);
    const QMarginsF margins = faxPageMarginsMillimetres;
    out += "\\paperw" + twips(paper.width()) + "\\paperh" + twips(paper.height()) + "\\margl" + twips(margins.left())
           + "\\margr" + twips(margins.right()) + "\\margt" + twips(margins.top()) + "\\margb" + twips(margins.bottom())
           + "\n";
}

void appendParagraph(QByteArray& out, const RtfParagraph& paragraph, bool last)
{
    out += "\\pard\\li";
    out += QByteArray::number(paragraph.indentPoints * twipsPerPoint);
    out += "\\fi0 ";
    for (const RtfRun& run : paragraph.runs) {
        appendFormat(out, run.format);
        appendText(out, run.text);
    }
    if (last)
        return;
    appendFormat(out, paragraph.markFormat);
    out += "\\par\n";
}

} // namespace

QByteArray rtfDocument(const RtfFont& font, const QList<RtfParagraph>& paragraphs)
{
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1250\\deff0\\uc1\n";
    appendFontTable(out, font);
    appendGenerator(out);
    appendPage(out);
    for (qsizetype i = 0; i < paragraphs.size(); ++i)
        appendParagraph(out, paragraphs.at(i), i == paragraphs.size() - 1);
    out += "}\n";
    return out;
}

} // namespace platform
