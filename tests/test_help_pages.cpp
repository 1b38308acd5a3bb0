// The help pages: every page is a complete UTF-8 HTML5 document reachable from the index,
// every link and anchor resolves to something that exists, and every image decodes.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QUrl>

namespace {

QDir helpDirectory()
{
    return QDir(qEnvironmentVariable("SKARVEL_SOURCE_DIR") + "/help");
}

// A file that cannot be opened gives an empty string, which pages() then rejects at its doctype
// check.
QString pageText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Bytes that are not valid UTF-8 decode to U+FFFD, the character pages() searches for.
    return QString::fromUtf8(file.readAll());
}

// Values of one attribute (href or src) in a page, in order of appearance.
QStringList attributeValues(const QString& html, const QString& attribute)
{
    QStringList values;
    // The whitespace before the name keeps data-href from matching href. Only double-quoted values
    // match, and the capture leaves the quotes out.
    const QRegularExpression pattern("\\s" + attribute + "\\s*=\\s*\"([^\"]*)\"");
    for (const QRegularExpressionMatch& match : pattern.globalMatch(html))
        values.append(match.captured(1));
    return values;
}

QSet<QString> anchorIds(const QString& html)
{
    QSet<QString> ids;
    const QRegularExpression pattern("\\sid\\s*=\\s*\"([^\"]*)\"");
    for (const QRegularExpressionMatch& match : pattern.globalMatch(html))
        ids.insert(match.captured(1));
    return ids;
}

// QUrl keeps schemes in lower case, so HTTP: matches here too.
bool isExternal(const QUrl& url)
{
    return url.scheme() == "http" || url.scheme() == "https" || url.scheme() == "mailto";
}

} // namespace

class TestHelpPages : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Without the variable, helpDirectory() would point at /help. A failure here makes Qt Test
        // skip the other tests.
        QVERIFY2(qEnvironmentVariableIsSet("SKARVEL_SOURCE_DIR"), "SKARVEL_SOURCE_DIR must name the repository");
        QVERIFY(helpDirectory().exists("index.html"));
    }

    // One row for each HTML file directly in the folder, not in subfolders; the link and image
    // tests reuse these rows.
    void pages_data()
    {
        QTest::addColumn<QString>("path");
        const QStringList pages = helpDirectory().entryList({"*.html"}, QDir::Files, QDir::Name);
        for (const QString& page : pages)
            QTest::newRow(qPrintable(page)) << helpDirectory().absoluteFilePath(page);
    }

    void pages()
    {
        QFETCH(QString, path);
        const QString html = pageText(path);
        QVERIFY(html.startsWith("<!DOCTYPE html>"));
        QVERIFY(html.contains("<html lang=\"pl\">"));
        QVERIFY(html.contains("<meta charset=\"utf-8\">"));
        // At least one character is needed between the tags, so an empty title fails.
        QVERIFY(QRegularExpression("<title>[^<]+</title>").match(html).hasMatch());
        QVERIFY(html.contains("<h1>"));
        QVERIFY2(!html.contains(QChar::ReplacementCharacter), "not valid UTF-8");
        QVERIFY(html.trimmed().endsWith("</html>"));
    }

    void linksResolve_data() { pages_data(); }

    void linksResolve()
    {
        QFETCH(QString, path);
        const QFileInfo page(path);
        const QString html = pageText(path);
        for (const QString& href : attributeValues(html, "href")) {
            const QUrl url(href);
            QVERIFY2(url.isValid() && !href.isEmpty(), qPrintable(href));
            if (isExternal(url))
                continue;
            // With external links skipped, any scheme still present, such as file:, fails, and so
            // does a path from the root such as /a.html.
            QVERIFY2(url.scheme().isEmpty() && !href.startsWith('/'), qPrintable(href + ": not relative"));
            // A bare fragment such as #top has an empty path and means the page itself; b.html#top
            // means b.html beside this page.
            const QString target =
                url.path().isEmpty() ? page.absoluteFilePath() : page.dir().absoluteFilePath(url.path());
            QVERIFY2(QFileInfo(target).isFile(), qPrintable(href + ": no such file"));
            if (url.hasFragment())
                QVERIFY2(anchorIds(pageText(target)).contains(url.fragment()), qPrintable(href + ": no such anchor"));
        }
    }

    void imagesDecode_data() { pages_data(); }

    void imagesDecode()
    {
        QFETCH(QString, path);
        const QFileInfo page(path);
        for (const QString& src : attributeValues(pageText(path), "src")) {
            // path() drops any query and decodes percent escapes, so a%20b.png looks for "a
            // b.png".
            const QString imagePath = page.dir().absoluteFilePath(QUrl(src).path());
            QImageReader reader(imagePath);
            // Reading decodes the image, so a file that exists but holds no readable picture fails
            // as a missing one does.
            const QImage image = reader.read();
            QVERIFY2(!image.isNull(), qPrintable(src + ": " + reader.errorString()));
        }
    }

    // No page is left out of the help: every page can be reached from the index.
    void everyPageReachableFromIndex()
    {
        const QDir help = helpDirectory();
        // A page is marked when queued, not when read, so pages that link to each other are queued
        // once and the walk ends.
        QSet<QString> reached{"index.html"};
        QStringList queue{"index.html"};
        while (!queue.isEmpty()) {
            const QString current = queue.takeFirst();
            for (const QString& href : attributeValues(pageText(help.absoluteFilePath(current)), "href")) {
                // Without its fragment, a.html#x counts as a.html, and a bare #x gives an empty
                // path that is passed over.
                const QString target = QUrl(href).path();
                if (target.endsWith(".html") && !reached.contains(target)) {
                    reached.insert(target);
                    queue.append(target);
                }
            }
        }
        const QStringList pages = help.entryList({"*.html"}, QDir::Files);
        // Equality works both ways: a page never linked fails, and so does a linked name that is
        // not in the folder.
        QCOMPARE(QSet<QString>(pages.begin(), pages.end()), reached);
    }
};

QTEST_MAIN(TestHelpPages)
#include "test_help_pages.moc"
