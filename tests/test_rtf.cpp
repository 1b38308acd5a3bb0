// The rich-text area saved as Rich Text Format and read back by readers that share no code
// with the writer: typed text comes out as typed, sizes, bold and indents as shown, the page is
// the fax's, and the file is replaced as a whole or not at all.
#include "platform/controls/fonts.h"
#include "platform/controls/rich_edit.h"
#include "platform/desktop/errors.h"
#include "rtf_reader.h"

#include <QDir>
#include <QFontDatabase>
#include <QRegularExpression>
#include <QTest>

namespace {

// A relative path, so the tests save to the current folder and cleanup() removes the result from
// there. The error texts expected further down quote the path exactly as given here.
const QString rtfFile = QStringLiteral("fax.rtf");

// An empty string stands for a save that succeeded, so one comparison covers rows that fail and
// rows that don't. An exception of another type is not caught here.
QString saveError(const platform::RichEdit& area, const QString& path)
{
    try {
        area.saveToFile(path);
    } catch (const platform::ReportedError& error) {
        return error.message();
    }
    return QString();
}

// One paragraph as the reader should report it, with indent and size in points. The text is
// compared as Latin-1, so keep it to ASCII.
struct Shown {
    const char* text;
    int indentPoints;
    int pointSize;
    bool bold;
};

} // namespace

class TestRtf : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void typedTextComesOutAsTyped_data();
    void typedTextComesOutAsTyped();
    void sizesBoldAndIndents();
    void pageOfTheFax();
    void fileReplacedWholeOrNotAtAll_data();
    void fileReplacedWholeOrNotAtAll();

private:
    std::unique_ptr<platform::RichEdit> richArea();
};

void TestRtf::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("Skarvel"));
}

// Qt Test runs this after each data row, failed ones included. It does not remove a folder of that
// name, which the test that makes one does itself.
void TestRtf::cleanup()
{
    QFile::remove(rtfFile);
}

// A fresh area for each document, owned by the caller, starting at 8 points and not bold.
std::unique_ptr<platform::RichEdit> TestRtf::richArea()
{
    auto area = std::make_unique<platform::RichEdit>();
    area->setFont(platform::fixedPitchFont(8));
    area->setDefaultFormat(8, false);
    area->setStreamMode(platform::RichEdit::StreamMode::RichText);
    return area;
}

void TestRtf::typedTextComesOutAsTyped_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("braces and backslashes") << QStringList{"a{b}c\\d", "\\", "}", "{"};
    QTest::newRow("control words typed as text") << QStringList{"\\par {\\b x}", "}{\\rtf1\\ansi x", "\\'41\\u65?"};
    QTest::newRow("Polish letters") << QStringList{QString::fromUtf8("Zażółć gęślą jaźń"),
                                                   QString::fromUtf8("ŁÓDŹ ĆMA")};
    QTest::newRow("beyond the code page") << QStringList{QString::fromUtf8("Ж € 🙂 „cudzysłów”")};
    // An empty line must stay a paragraph of its own: four lines in, four paragraphs out.
    QTest::newRow("blanks and empty lines") << QStringList{"  two blanks", "", " ", "end  "};
}

void TestRtf::typedTextComesOutAsTyped()
{
    QFETCH(QStringList, lines);
    auto area = richArea();
    for (const QString& line : lines)
        area->addLine(line);
    area->saveToFile(rtfFile);

    QStringList read;
    for (const rtf::Paragraph& paragraph : rtf::readParagraphs(rtfFile))
        read << paragraph.text;
    QCOMPARE(read, lines);
    // Every character beyond ASCII is written by its code.
    const QByteArray bytes = rtf::fileBytes(rtfFile);
    // Where char is signed, a byte of 0x80 or more is negative and would pass the test without the
    // cast.
    QVERIFY(std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; }));
}

void TestRtf::sizesBoldAndIndents()
{
    auto area = richArea();
    area->addLine(QStringLiteral("default"));
    // Each setting holds for the lines added after it until it is changed, so "default" keeps
    // indent 0 and "indented 25" is still 12 points and bold.
    area->setParagraphIndent(5);
    area->setInsertionSize(50);
    area->setInsertionBold(true);
    area->addLine(QStringLiteral("Fax"));
    area->setParagraphIndent(40);
    area->setInsertionSize(8);
    area->setInsertionBold(false);
    area->addLine(QStringLiteral("plain 8"));
    area->setInsertionSize(12);
    area->addLine(QStringLiteral("plain 12"));
    area->setInsertionBold(true);
    area->addLine(QStringLiteral("bold 12, a long line that wraps on screen but stays one paragraph in the file"));
    area->setParagraphIndent(25);
    area->addLine(QStringLiteral("indented 25"));
    area->saveToFile(rtfFile);

    auto defaultBold = richArea();
    defaultBold->setDefaultFormat(10, true);
    defaultBold->addLine(QStringLiteral("default bold"));
    const QString defaultBoldFile = QStringLiteral("default-bold.rtf");
    defaultBold->saveToFile(defaultBoldFile);

    const Shown expected[] = {
        {"default", 0, 8, false},
        {"Fax", 5, 50, true},
        {"plain 8", 40, 8, false},
        {"plain 12", 40, 12, false},
        {"bold 12, a long line that wraps on screen but stays one paragraph in the file", 40, 12, true},
        {"indented 25", 25, 12, true},
        {"default bold", 0, 10, true},
    };
    const QList<rtf::Paragraph> read = rtf::readParagraphs(rtfFile) + rtf::readParagraphs(defaultBoldFile);
    // Removed before the comparisons, because a failing one leaves the function at once and
    // cleanup() knows only the other file.
    QFile::remove(defaultBoldFile);
    // Must come before the loop, which would index past the end of the expected array if extra
    // paragraphs were read.
    QCOMPARE(read.size(), qsizetype(std::size(expected)));
    for (qsizetype i = 0; i < read.size(); ++i) {
        const Shown& shown = expected[i];
        QCOMPARE(read[i].text, QString::fromLatin1(shown.text));
        QCOMPARE(read[i].indentPoints, shown.indentPoints);
        QCOMPARE(read[i].pointSize, shown.pointSize);
        QCOMPARE(read[i].bold, int(shown.bold));
    }
    // A fixed-pitch face that this system has, Central European, and the face the area asks
    // for as that face or as its alternative.
    const QByteArray bytes = rtf::fileBytes(rtfFile);
    QVERIFY(bytes.startsWith("{\\rtf1\\ansi\\ansicpg1250"));
    // Matches a table of exactly one font. Group 1 is the face, ending at a semicolon or brace;
    // group 2 is the alternative name, if there is one.
    static const QRegularExpression fontTable(
        QStringLiteral("\\{\\\\fonttbl\\{\\\\f0\\\\fmodern\\\\fprq1\\\\fcharset238 ([^{;]+)(?:\\{\\\\\\*\\\\falt "
                       "([^}]+)\\})?;\\}\\}"));
    const QRegularExpressionMatch entry = fontTable.match(QString::fromLatin1(bytes));
    QVERIFY2(entry.hasMatch(), bytes.left(200).constData());
    const QString face = entry.captured(1);
    QVERIFY2(QFontDatabase::families().contains(face) && QFontDatabase::isFixedPitch(face), qPrintable(face));
    // With no alternative given, group 2 is empty and the face itself has to be the one asked for.
    QCOMPARE(entry.captured(2).isEmpty() ? face : entry.captured(2), QStringLiteral("Lucida Console"));
}

// A4 and the margins of the fax's PDF, 15 mm, in twips, stated before the first paragraph so
// that a word processor lays the document out on that page whatever its default paper.
void TestRtf::pageOfTheFax()
{
    auto area = richArea();
    area->addLine(QStringLiteral("Fax"));
    area->saveToFile(rtfFile);

    const QMap<QString, int> properties = rtf::documentProperties(rtf::fileBytes(rtfFile));
    // A twip is 1/1440 inch, about 56.69 to the millimetre: 210 mm gives 11906, 297 mm gives 16838
    // and 15 mm gives 850.
    const QMap<QString, int> page{{"paperw", 11906}, {"paperh", 16838}, {"margl", 850},
                                  {"margr", 850},    {"margt", 850},    {"margb", 850}};
    // A property absent from the file reads as -1, which equals none of the expected values.
    for (auto property = page.cbegin(); property != page.cend(); ++property)
        QVERIFY2(properties.value(property.key(), -1) == property.value(),
                 qPrintable(QStringLiteral("\\%1%2").arg(property.key()).arg(properties.value(property.key(), -1))));
    QCOMPARE(rtf::readParagraphs(rtfFile).first().text, QStringLiteral("Fax"));
}

void TestRtf::fileReplacedWholeOrNotAtAll_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("folderInPlace");
    QTest::addColumn<QString>("error");
    QTest::newRow("earlier file replaced") << rtfFile << false << QString();
    QTest::newRow("folder missing") << QStringLiteral("brak/fax.rtf") << false
                                    << QStringLiteral("Cannot create file brak/fax.rtf");
    QTest::newRow("a folder in its place") << rtfFile << true << QStringLiteral("Cannot create file fax.rtf");
}

void TestRtf::fileReplacedWholeOrNotAtAll()
{
    QFETCH(QString, path);
    QFETCH(bool, folderInPlace);
    QFETCH(QString, error);
    if (folderInPlace) {
        QVERIFY(QDir().mkdir(path));
    } else if (QFileInfo(path).dir().exists()) {
        // The file is closed at the end of this block, so its bytes are on disk before the save.
        // Had a shorter document merely been written over the start, a tail of x would remain.
        QFile earlier(path);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write(QByteArray(10000, 'x'));
    }
    auto area = richArea();
    area->addLine(QStringLiteral("nowy"));

    QCOMPARE(saveError(*area, path), error);
    if (folderInPlace) {
        QVERIFY(QFileInfo(path).isDir());
        // rmdir succeeds only on an empty folder, so this also shows that the failed save put
        // nothing inside.
        QVERIFY(QDir().rmdir(path));
    } else if (error.isEmpty()) {
        const QByteArray bytes = rtf::fileBytes(path);
        QVERIFY(bytes.startsWith("{\\rtf1"));
        QVERIFY(bytes.endsWith("}\n") && !bytes.contains("xxxx"));
        QCOMPARE(rtf::readParagraphs(path).first().text, QStringLiteral("nowy"));
    }
    // No temporary file may be left in the current folder, whether the save succeeded or failed.
    // The first pattern needs a further suffix, so fax.rtf itself does not match, and names
    // starting with a dot are listed only with the Hidden flag.
    QVERIFY(
        QDir().entryList({QStringLiteral("*.rtf.*"), QStringLiteral(".*fax*")}, QDir::Files | QDir::Hidden).isEmpty());
}

QTEST_MAIN(TestRtf)
#include "test_rtf.moc"
