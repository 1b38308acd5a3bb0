// Rich-text area: a text of lines, each a paragraph, with paragraph indents, a default and an
// insertion character format, plain-text files, and the streaming mode flag of the area.
#pragma once

#include "platform/text/rtf_writer.h"

#include <QStringList>
#include <QTextCharFormat>
#include <QTextEdit>

#include <functional>

namespace platform {

class RichEdit : public QTextEdit {
    Q_OBJECT
public:
    enum class StreamMode { PlainText, RichText };

    explicit RichEdit(QWidget* parent = nullptr);

    // Empties the text; the end paragraph loses its indent and the insertion format is reset,
    // while the default format stays.
    void clearText();
    // Appends the text and a line break. Line breaks inside the text start further lines.
    // Every new paragraph takes the indent in force at the end and the insertion format.
    void addLine(const QString& text);
    // addLine for each text in turn, laid out once.
    void addLines(const QStringList& texts);
    // Runs a series of changes with the text laid out once, after the last of them, rather
    // than after each; a change that throws ends the series there, laid out as it stands.
    void changeAtOnce(const std::function<void()>& changes);
    // The lines of the text: every paragraph but the empty one after the last line break.
    QStringList lines() const;

    // Indent of the whole paragraph at the end of the text; later paragraphs inherit it.
    void setParagraphIndent(int points);
    // Indent in points of a paragraph, as set through setParagraphIndent. Inline, so that the
    // printing library (printing/fax_printing.h) reads it without linking this one.
    static int paragraphIndent(const QTextBlockFormat& format) { return format.intProperty(indentPointsProperty); }

    // Format of text that carries none of its own; plain means no bold, italic, underline
    // or strike-out. The font face stays.
    void setDefaultFormat(int pointSize, bool bold);
    // Format of the text added next; size and bold are set independently and stay in force.
    void setInsertionSize(int pointSize);
    void setInsertionBold(bool bold);

    // Plain text or Rich Text Format for the area's file; it does not change what it shows.
    void setStreamMode(StreamMode mode);

    // Saves the area, replacing the file as a whole: in plain-text mode its lines in
    // Windows-1250, every line followed by CR LF; in rich-text mode a Rich Text Format
    // document with the font, sizes, bold and indents it shows. Raises "Cannot create file <path>".
    void saveToFile(const QString& path) const;
    // Replaces the text by the file's lines, each taking the indent and insertion format in
    // force at the end. Raises "Cannot open file <path>" and then leaves the text unchanged.
    void loadFromFile(const QString& path);
    // Replaces the text by the paragraphs of a Rich Text document read back
    // (platform/text/rtf_reader.h): saved again, they give the same document.
    void setParagraphs(const QList<RtfParagraph>& paragraphs);

private:
    // Keeps the indent in points beside the margin in pixels, so that a document writer can
    // reproduce it exactly.
    static constexpr int indentPointsProperty = QTextFormat::UserProperty + 1;

    QTextCursor endCursor() const;
    void appendLines(const QStringList& newLines);

    QTextCharFormat m_insertionFormat;
    StreamMode m_streamMode = StreamMode::PlainText;
};

} // namespace platform
