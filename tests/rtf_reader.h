// Reading a Rich Text Format file back with tools that share no code with our writer: unrtf
// for the text, sizes and bold of every paragraph, and a small token reader for the indents,
// which unrtf does not report.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <utility>

namespace rtf {

struct Paragraph {
    QString text;
    int pointSize = 0;     // 0 where the paragraph has no text, -1 where its text mixes formats
    int bold = -1;         // -1 where the paragraph has no text or mixes formats
    int indentPoints = -1; // -1 where the token reader found no break for it
};

// unrtf's output in tags that are easy to take apart: every character beyond ASCII and every
// character of the tags as a numeric reference.
inline constexpr char unrtfTags[] = R"(comment_begin
	<!--
comment_end
	-->
body_begin
	<body>
body_end
	</body>
line_break
	<br>
forced_space
	&#160;
fontsize_begin
	<size %>
fontsize_end
	</size>
fontsize8_begin
	<size 8>
fontsize8_end
	</size>
fontsize10_begin
	<size 10>
fontsize10_end
	</size>
fontsize12_begin
	<size 12>
fontsize12_end
	</size>
fontsize14_begin
	<size 14>
fontsize14_end
	</size>
fontsize18_begin
	<size 18>
fontsize18_end
	</size>
fontsize24_begin
	<size 24>
fontsize24_end
	</size>
fontsize36_begin
	<size 36>
fontsize36_end
	</size>
fontsize48_begin
	<size 48>
fontsize48_end
	</size>
bold_begin
	<b>
bold_end
	</b>
unisymbol_print
	&#%;
38
	&#38;
60
	&#60;
62
	&#62;
)";

inline QByteArray runUnrtf(const QString& path)
{
    const QString unrtf = QStandardPaths::findExecutable(QStringLiteral("unrtf"));
    if (unrtf.isEmpty())
        qFatal("unrtf is missing; it is in deps/test-packages.txt");
    QTemporaryDir tagsDir;
    QFile tags(tagsDir.filePath(QStringLiteral("skarvel.conf")));
    if (!tags.open(QIODevice::WriteOnly) || tags.write(unrtfTags) < 0)
        qFatal("cannot write the unrtf tags");
    tags.close();
    QProcess process;
    process.start(unrtf, {QStringLiteral("-P"), tagsDir.path(), QStringLiteral("-t"), QStringLiteral("skarvel"), path});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        qFatal("unrtf failed: %s", process.readAllStandardError().constData());
    return process.readAllStandardOutput();
}

struct Run {
    QString text;
    int pointSize;
    bool bold;
};

inline void closeParagraph(QList<Paragraph>& paragraphs, const QList<Run>& runs)
{
    Paragraph paragraph;
    QList<std::pair<int, bool>> formats;
    for (const Run& run : runs) {
        paragraph.text += run.text;
        if (!run.text.isEmpty() && !formats.contains(std::pair(run.pointSize, run.bold)))
            formats.append(std::pair(run.pointSize, run.bold));
    }
    if (formats.size() == 1) {
        paragraph.pointSize = formats.first().first;
        paragraph.bold = formats.first().second;
    } else if (formats.size() > 1) {
        paragraph.pointSize = -1;
    }
    paragraphs.append(paragraph);
}

// The paragraphs as unrtf reads them: text, size and bold; the text after the last paragraph
// break is left out.
inline QList<Paragraph> unrtfParagraphs(const QString& path)
{
    const QString output = QString::fromUtf8(runUnrtf(path));
    const qsizetype bodyStart = output.indexOf(QStringLiteral("<body>"));
    const qsizetype bodyEnd = output.lastIndexOf(QStringLiteral("</body>"));
    const QString body = output.mid(bodyStart + 6, bodyEnd - bodyStart - 6);

    static const QRegularExpression token(QStringLiteral("<size (\\d+)>|</size>|<b>|</b>|<br>|&#(\\d+);|[^<&]+"));
    QList<Paragraph> paragraphs;
    QList<Run> runs;
    // unrtf closes the size at every paragraph break but opens it again only where it changes.
    int size = 0;
    int boldDepth = 0;
    for (auto match = token.globalMatch(body); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        const QString whole = m.captured(0);
        if (!m.captured(1).isEmpty())
            size = m.captured(1).toInt();
        else if (whole == QStringLiteral("</size>"))
            continue;
        else if (whole == QStringLiteral("<b>"))
            ++boldDepth;
        else if (whole == QStringLiteral("</b>"))
            --boldDepth;
        else if (whole == QStringLiteral("<br>")) {
            closeParagraph(paragraphs, runs);
            runs.clear();
        } else {
            // unrtf writes its tags with line breaks of their own; the text has none.
            const QString text = m.captured(2).isEmpty() ? QString(whole).remove(QLatin1Char('\n'))
                                                         : QString(QChar(char16_t(m.captured(2).toUInt())));
            runs.append({text, size, boldDepth > 0});
        }
    }
    return paragraphs;
}

// The indent in force at every paragraph break, from the control words \pard, \li and \par.
inline QList<int> indentsAtParagraphBreaks(const QByteArray& rtf)
{
    QList<int> indents;
    QList<int> groupIndents{0};
    static const QRegularExpression controlWord(QStringLiteral("^\\\\([a-z]+)(-?\\d+)? ?"));
    for (qsizetype i = 0; i < rtf.size();) {
        const char c = rtf.at(i);
        if (c == '{') {
            groupIndents.append(groupIndents.last());
            ++i;
        } else if (c == '}') {
            groupIndents.removeLast();
            ++i;
        } else if (c == '\\') {
            const QRegularExpressionMatch word = controlWord.match(QString::fromLatin1(rtf.mid(i, 40)));
            if (!word.hasMatch()) {
                i += rtf.at(i + 1) == '\'' ? 4 : 2;
                continue;
            }
            const QString name = word.captured(1);
            if (name == QStringLiteral("pard"))
                groupIndents.last() = 0;
            else if (name == QStringLiteral("li"))
                groupIndents.last() = word.captured(2).toInt();
            else if (name == QStringLiteral("par"))
                indents.append(groupIndents.last());
            i += word.capturedLength(0);
        } else {
            ++i;
        }
    }
    return indents;
}

// The document's own properties: the control words with a number in its outermost group before
// the first paragraph (\paperw, \margl, …), by name; the groups inside it are passed over.
inline QMap<QString, int> documentProperties(const QByteArray& rtf)
{
    QMap<QString, int> properties;
    static const QRegularExpression controlWord(QStringLiteral("^\\\\([a-z]+)(-?\\d+)?"));
    int depth = 0;
    for (qsizetype i = 0; i < rtf.size();) {
        const char c = rtf.at(i);
        if (c != '\\') {
            depth += c == '{' ? 1 : c == '}' ? -1 : 0;
            ++i;
            continue;
        }
        const QRegularExpressionMatch word = controlWord.match(QString::fromLatin1(rtf.mid(i, 40)));
        if (!word.hasMatch()) {
            i += 2;
            continue;
        }
        if (word.captured(1) == QStringLiteral("pard"))
            break;
        if (depth == 1 && word.hasCaptured(2))
            properties.insert(word.captured(1), word.captured(2).toInt());
        i += word.capturedLength(0);
    }
    return properties;
}

inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Paragraph by paragraph: what unrtf reads, with the indent in points at each break.
inline QList<Paragraph> readParagraphs(const QString& path)
{
    QList<Paragraph> paragraphs = unrtfParagraphs(path);
    const QList<int> indents = indentsAtParagraphBreaks(fileBytes(path));
    for (qsizetype i = 0; i < paragraphs.size() && i < indents.size(); ++i)
        paragraphs[i].indentPoints = indents.at(i) / 20;
    return paragraphs;
}

} // namespace rtf
