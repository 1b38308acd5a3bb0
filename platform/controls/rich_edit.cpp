#include "platform/controls/rich_edit.h"

#include "platform/text/rtf_writer.h"
#include "platform/text/text_file.h"

#include <QFont>
#include <QFontInfo>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace platform {

namespace {

constexpr qreal pointsPerInch = 72.0;

QStringList splitLines(const QString& text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    return text.split(lineBreak);
}

// What the text shows: a format's own size and weight, or the document's where it has none.
RtfFormat shownFormat(const QTextCharFormat& format, const QFont& defaultFont)
{
    return {format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : defaultFont.pointSizeF(),
            format.hasProperty(QTextFormat::FontWeight) ? format.fontWeight() >= QFont::Bold : defaultFont.bold()};
}

QList<RtfParagraph> rtfParagraphs(const QTextDocument& document)
{
    const QFont defaultFont = document.defaultFont();
    QList<RtfParagraph> paragraphs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        RtfParagraph paragraph{
            RichEdit::paragraphIndent(block.blockFormat()), shownFormat(block.charFormat(), defaultFont), {}};
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            paragraph.runs.append(
                {fragment.fragment().text(), shownFormat(fragment.fragment().charFormat(), defaultFont)});
        paragraphs.append(paragraph);
    }
    return paragraphs;
}

// The document names the face that shows the text, so that a reader without the face asked
// for takes the same metrics (LibreOffice reads no alternative, family or pitch of a face);
// the face asked for stands as the alternative for readers that have it.
RtfFont rtfFont(const QFont& font)
{
    const QString asked = font.families().value(0, font.family());
    const QString shown = QFontInfo(font).family();
    return {shown, shown == asked ? QString() : asked, font.fixedPitch()};
}

} // namespace

RichEdit::RichEdit(QWidget* parent)
    : QTextEdit(parent)
{
    setAcceptRichText(false);
    // The program fills the area; there is nothing for the user to undo.
    document()->setUndoRedoEnabled(false);
}

QTextCursor RichEdit::endCursor() const
{
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    return cursor;
}

void RichEdit::clearText()
{
    document()->clear();
    m_insertionFormat = QTextCharFormat();
}

void RichEdit::addLine(const QString& text)
{
    appendLines(splitLines(text));
}

void RichEdit::addLines(const QStringList& texts)
{
    QStringList newLines;
    for (const QString& text : texts)
        newLines += splitLines(text);
    appendLines(newLines);
}

void RichEdit::appendLines(const QStringList& newLines)
{
    QTextCursor cursor = endCursor();
    cursor.beginEditBlock();
    for (const QString& line : newLines) {
        // The paragraph takes the format too, which sets its height where it holds no text.
        cursor.setBlockCharFormat(m_insertionFormat);
        cursor.insertText(line, m_insertionFormat);
        cursor.insertBlock(cursor.blockFormat(), m_insertionFormat);
    }
    cursor.endEditBlock();
    // The view's own cursor would be carried along to the end; the text is read from the top.
    setTextCursor(QTextCursor(document()));
}

void RichEdit::changeAtOnce(const std::function<void()>& changes)
{
    // A document whose page has no size is not laid out; giving the size back lays it out whole.
    struct PageSizeRestorer {
        QTextDocument* document;
        QSizeF pageSize;
        ~PageSizeRestorer() { document->setPageSize(pageSize); }
    } restorer{document(), document()->pageSize()};
    document()->setPageSize(QSizeF(0, 0));
    changes();
}

QStringList RichEdit::lines() const
{
    QStringList result;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        result << block.text();
    // The paragraph after the last line break is where the next line goes, not a line.
    if (result.last().isEmpty())
        result.removeLast();
    return result;
}

void RichEdit::setParagraphIndent(int points)
{
    QTextCursor cursor = endCursor();
    QTextBlockFormat format = cursor.blockFormat();
    format.setLeftMargin(points * logicalDpiX() / pointsPerInch);
    format.setProperty(indentPointsProperty, points);
    cursor.setBlockFormat(format);
}

void RichEdit::setDefaultFormat(int pointSize, bool bold)
{
    QFont font = document()->defaultFont();
    font.setPointSize(pointSize);
    font.setBold(bold);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    document()->setDefaultFont(font);
}

void RichEdit::setInsertionSize(int pointSize)
{
    m_insertionFormat.setFontPointSize(pointSize);
}

void RichEdit::setInsertionBold(bool bold)
{
    m_insertionFormat.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    m_insertionFormat.setFontItalic(false);
    m_insertionFormat.setFontUnderline(false);
    m_insertionFormat.setFontStrikeOut(false);
}

void RichEdit::setStreamMode(StreamMode mode)
{
    m_streamMode = mode;
}

void RichEdit::saveToFile(const QString& path) const
{
    if (m_streamMode == StreamMode::RichText)
        writeFileAtomically(path, rtfDocument(rtfFont(document()->defaultFont()), rtfParagraphs(*document())));
    else
        writeTextFile(path, lines());
}

void RichEdit::setParagraphs(const QList<RtfParagraph>& paragraphs)
{
    const auto charFormat = [](const RtfFormat& format) {
        QTextCharFormat result;
        result.setFontPointSize(format.pointSize);
        result.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
        return result;
    };
    clearText();
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    for (qsizetype index = 0; index < paragraphs.size(); ++index) {
        const RtfParagraph& paragraph = paragraphs.at(index);
        if (index > 0)
            cursor.insertBlock();
        QTextBlockFormat block = cursor.blockFormat();
        block.setLeftMargin(paragraph.indentPoints * logicalDpiX() / pointsPerInch);
        block.setProperty(indentPointsProperty, paragraph.indentPoints);
        cursor.setBlockFormat(block);
        cursor.setBlockCharFormat(charFormat(paragraph.markFormat));
        for (const RtfRun& run : paragraph.runs)
            cursor.insertText(run.text, charFormat(run.format));
    }
    cursor.endEditBlock();
    setTextCursor(QTextCursor(document()));
}

void RichEdit::loadFromFile(const QString& path)
{
    const QStringList fileLines = readTextLines(path);
    QTextCursor cursor = endCursor();
    const QTextBlockFormat endFormat = cursor.blockFormat();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    cursor.setBlockFormat(endFormat);
    appendLines(fileLines);
}

} // namespace platform
