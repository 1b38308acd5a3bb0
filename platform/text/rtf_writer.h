// Rich Text Format output of a rich-text area: paragraphs with their indents, made of runs of
// text at a size, plain or bold, in one font. Nothing in the text can change the structure.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace platform {

struct RtfFormat {
    qreal pointSize = 0;
    bool bold = false;
};

struct RtfRun {
    QString text;
    RtfFormat format;
};

struct RtfParagraph {
    int indentPoints = 0; // of the whole paragraph
    RtfFormat markFormat; // of the paragraph's end, which gives an empty paragraph its height
    QList<RtfRun> runs;
};

struct RtfFont {
    QString name;        // the face that shows the text
    QString alternative; // the face asked for, where another one shows the text
    bool fixedPitch = false;
};

// The document in the Windows-1250 code page, naming its writer, on the fax's page
// (platform/text/fax_page.h). Every paragraph but the last ends in a paragraph break.
QByteArray rtfDocument(const RtfFont& font, const QList<RtfParagraph>& paragraphs);

} // namespace platform
