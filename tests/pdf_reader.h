// Reading a printed PDF back with poppler's tools: the page count, the title, and every word
// with its page and box in points from the top left corner of the paper.
#pragma once

#include <QImage>
#include <QList>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace pdf {

struct Word {
    int page; // from 1
    QString text;
    QRectF box;
};

inline QString run(const char* tool, const QStringList& arguments)
{
    const QString program = QStandardPaths::findExecutable(QString::fromLatin1(tool));
    if (program.isEmpty())
        qFatal("%s is missing; poppler-utils is in deps/test-packages.txt", tool);
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        qFatal("%s failed: %s", tool, process.readAllStandardError().constData());
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline QString info(const QString& path, const QString& field)
{
    static const QRegularExpression line(QStringLiteral("^(\\w[\\w ]*):\\s*(.*)$"),
                                         QRegularExpression::MultilineOption);
    for (auto match = line.globalMatch(run("pdfinfo", {path})); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        if (m.captured(1) == field)
            return m.captured(2).trimmed();
    }
    return QString();
}

inline int pageCount(const QString& path)
{
    return info(path, QStringLiteral("Pages")).toInt();
}

inline QList<Word> words(const QString& path)
{
    const QString html = run("pdftotext", {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    static const QRegularExpression token(QStringLiteral(
        "<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<Word> result;
    int page = 0;
    for (auto match = token.globalMatch(html); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        if (m.captured(0) == QStringLiteral("<page ")) {
            ++page;
            continue;
        }
        const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
        QString text = m.captured(5);
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        result.append({page, text, QRectF(topLeft, bottomRight)});
    }
    return result;
}

// The first word of that text, or a word on page 0 where there is none.
inline Word find(const QList<Word>& words, const QString& text)
{
    for (const Word& word : words) {
        if (word.text == text)
            return word;
    }
    return {0, text, QRectF()};
}

// What shows on a page: the page at one pixel per point, in grey.
inline QImage render(const QString& path, int page)
{
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    run("pdftoppm", {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                     QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-gray"), QStringLiteral("-png"),
                     QStringLiteral("-singlefile"), path, prefix});
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
}

// The box around everything that shows on the page, in points.
inline QRect inkBox(const QImage& page)
{
    QRect box;
    for (int y = 0; y < page.height(); ++y) {
        const uchar* line = page.constScanLine(y);
        for (int x = 0; x < page.width(); ++x) {
            if (line[x] < 128)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// The text of one page, lines as the layout puts them.
inline QString pageText(const QString& path, int page)
{
    return run("pdftotext", {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                             QStringLiteral("-l"), QString::number(page), path, QStringLiteral("-")});
}

} // namespace pdf
