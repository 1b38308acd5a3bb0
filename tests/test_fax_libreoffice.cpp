// The saved order fax as a user opens it in LibreOffice Writer: converted to PDF headless,
// with a LibreOffice profile of its own in the scratch folder, the summary's values must stand
// in one column, 40 characters from the start of their lines, in a fixed-pitch face, on A4
// paper even under a locale whose paper is US Letter.
#include "fax/order_summary.h"
#include "pdf_reader.h"
#include "support/checked.h"
#include "support/libreoffice.h"
#include "support/message_capture.h"
#include "support/wizard_driver.h"
#include "support/working_files.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

using fax::OrderSelection;
using orders::Plant;

// Lets a test row carry an OrderSelection through QVariant, as addColumn and QFETCH need. It
// specializes a Qt template, so it has to stay outside the unnamed namespace below.
Q_DECLARE_METATYPE(OrderSelection)

namespace {

// Counted from zero this is the index of a value's first character; index 39 is the last column of
// the label.
constexpr int labelColumns = 40;
using support::faxFile;

// A filled-in order that differs between plants only in its kind and electric heating code; the
// data rows copy it and change single fields.
OrderSelection selection(Plant kind)
{
    OrderSelection s;
    s.plant = kind;
    s.electricHeatingCode = kind == Plant::AirHandlingUnit ? 2 : 1;
    s.compressorPower = QStringLiteral("4,0 kW 8 A");
    s.starterType = QString::fromUtf8("Bezpośredni");
    s.compressorProtection = QString::fromUtf8("Wewnętrzne w kompresorze");
    s.compressorCount = QStringLiteral("1");
    s.lpControl = QStringLiteral("Prestostat LP");
    s.condenserFanPower = QStringLiteral("3kW");
    s.condenserFanCount = QStringLiteral("1");
    s.condenserFanControl = QStringLiteral("Prestostat");
    s.controller = QStringLiteral("pCO");
    s.evaporatorFanPower = QStringLiteral("3kW");
    s.evaporatorFanCount = QStringLiteral("1");
    s.pumpCount = QStringLiteral("1");
    s.pumpPower = QStringLiteral("3kW");
    s.heatingTypeText = QStringLiteral("Wodne");
    s.heaterPower = QStringLiteral("3kW");
    s.heaterCount = QStringLiteral("1");
    s.heaterSwitching = QStringLiteral("Stycznik");
    s.totalPrice = pricing::Money::fromUnits(36733500);
    return s;
}

// The words of one printed line, left to right.
using PrintedLine = QList<pdf::Word>;

// Starts a new line when the page changes or a word's top lies more than 0.5 pt from that of the
// line's first word: tops 100.0, 100.3 and 112.0 make two lines. Only the latest line is compared,
// so the words of one line must arrive next to each other.
QList<PrintedLine> printedLines(const QList<pdf::Word>& words)
{
    QList<PrintedLine> lines;
    for (const pdf::Word& word : words) {
        if (lines.isEmpty() || lines.last().first().page != word.page
            || qAbs(lines.last().first().box.top() - word.box.top()) > 0.5)
            lines.append(PrintedLine());
        lines.last().append(word);
    }
    return lines;
}

// Single blanks between the words give the same form as QString::simplified(), against which the
// result is compared.
QString joined(const PrintedLine& line)
{
    QStringList texts;
    for (const pdf::Word& word : line)
        texts << word.text;
    return texts.join(QLatin1Char(' '));
}

// The summary lines whose value starts right after the 40 columns of their label.
QStringList valueLines(const QStringList& summary)
{
    QStringList result;
    for (const QString& line : summary) {
        // The length test comes first because it makes index 40 valid. A label that fills column
        // 39, or a value that starts further right, leaves the line out.
        if (line.size() > labelColumns && line.at(labelColumns - 1) == QLatin1Char(' ')
            && line.at(labelColumns) != QLatin1Char(' '))
            result << line;
    }
    return result;
}

} // namespace

class TestFaxLibreOffice : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void valuesInOneColumn_data();
    void valuesInOneColumn();

private:
    QString convertToPdf(const QString& rtfPath);

    support::WizardDriver m_driver;
    support::MessageCapture m_messages;
    // Absolute once initTestCase() has set it, so a later change of working directory does not
    // move it.
    QDir m_scratch;
};

void TestFaxLibreOffice::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("Skarvel"));
    m_scratch = QDir(QDir::current().absoluteFilePath(QStringLiteral("libreoffice")));
    // Clears what an earlier run left behind; mkpath() then makes the folder anew.
    m_scratch.removeRecursively();
    QVERIFY(QDir().mkpath(m_scratch.path()));
    QVERIFY(m_driver.start());
}

void TestFaxLibreOffice::init()
{
    // Cleared before the reset, so a message raised by the reset itself also counts against the
    // row.
    m_messages.clear();
    QVERIFY(m_driver.reset());
}

void TestFaxLibreOffice::cleanupTestCase()
{
    QVERIFY(m_driver.finish());
    m_scratch.removeRecursively();
}

QString TestFaxLibreOffice::convertToPdf(const QString& rtfPath)
{
    return support::convertWithLibreOffice(m_scratch, rtfPath, QStringLiteral("pdf"));
}

void TestFaxLibreOffice::valuesInOneColumn_data()
{
    QTest::addColumn<OrderSelection>("order");
    QTest::newRow("air-handling unit as a new window opens") << selection(Plant::AirHandlingUnit);
    OrderSelection coldStore = selection(Plant::ColdStore);
    // The doubled blank collapses in simplified(), so the line can still be matched word by word.
    coldStore.compressorPower = QStringLiteral("5,5 kW 12  A");
    coldStore.heatingTypeText = QStringLiteral("Elektryczne");
    coldStore.heatingCode = 2;
    coldStore.heaterCount = QStringLiteral("6");
    QTest::newRow("cold store, blanks inside a value, electric heating") << coldStore;
    OrderSelection chiller = selection(Plant::Chiller);
    chiller.compressorPower = QStringLiteral("15 kW 30 A ");
    chiller.controller = QString::fromUtf8("Mchiller wpisany ręcznie, dłuższy niż lista");
    QTest::newRow("chiller, a typed controller and a value ending in a blank") << chiller;
}

void TestFaxLibreOffice::valuesInOneColumn()
{
    QFETCH(OrderSelection, order);
    const QStringList summary = fax::orderSummaryLines(order);
    QVERIFY(m_driver.orderToFax(summary));
    QCOMPARE(m_messages.texts(), QStringList());
    const QString rtfCopy = m_scratch.filePath(QStringLiteral("fax.rtf"));
    // QFile::copy() refuses to overwrite, so the copy of the previous row has to go first.
    QFile::remove(rtfCopy);
    QVERIFY(QFile::copy(faxFile, rtfCopy));
    const QString pdfFile = convertToPdf(rtfCopy);
    QVERIFY2(QFile::exists(pdfFile), "LibreOffice wrote no PDF");

    // A4, 595 × 842 pt, as the fax's PDF.
    static const QRegularExpression pageSize(QStringLiteral("^([\\d.]+) x ([\\d.]+) pts"));
    const QString paper = pdf::info(pdfFile, QStringLiteral("Page size"));
    const QRegularExpressionMatch size = pageSize.match(paper);
    // One point of tolerance takes in rounding but not US Letter, whose 612 × 792 pt is 17 pt too
    // wide.
    QVERIFY2(size.hasMatch() && qAbs(size.captured(1).toDouble() - 595) < 1
                 && qAbs(size.captured(2).toDouble() - 842) < 1,
             qPrintable(paper));

    const QList<PrintedLine> printed = printedLines(pdf::words(pdfFile));
    const QStringList lines = valueLines(summary);
    // Without lines the loop would check nothing, and the extremes dereferenced below would be end
    // iterators.
    QVERIFY(lines.size() >= 10);
    QList<qreal> columns;
    QList<qreal> advances;
    for (const QString& line : lines) {
        // The whole line must match, so one that wraps in print becomes two printed lines and is
        // reported as not printed.
        const auto found = std::find_if(printed.cbegin(), printed.cend(), [&line](const PrintedLine& words) {
            return joined(words) == line.simplified();
        });
        QVERIFY2(found != printed.cend(), qPrintable(QStringLiteral("not printed: ") + line));
        // The number of words in the label is also the index of the value's first word: a label of
        // two words has one blank when simplified, 1 + 1 = 2.
        const qsizetype labelWords = line.left(labelColumns).simplified().count(QLatin1Char(' ')) + 1;
        const pdf::Word& value = found->at(labelWords);
        // Only a prefix is compared, as the value may have several words: "4,0" begins "4,0 kW 8
        // A".
        QVERIFY2(line.mid(labelColumns).startsWith(value.text), qPrintable(line));
        columns << value.box.left();
        // A fixed-pitch face gives every character the same advance, the blanks included.
        for (const pdf::Word& word : *found)
            advances << word.box.width() / word.text.size();
        // The distance from the line's first word, spread over the 40 columns, ties the value to
        // its column: at 6 pt a character it is 240 / 40 = 6, while one extra blank gives 246 / 40
        // = 6.15 and breaks the limit below.
        advances << (value.box.left() - found->first().box.left()) / labelColumns;
    }
    // The advances of all the lines are pooled, so a change of face or size between two lines
    // fails as well.
    const auto [narrowest, widest] = std::minmax_element(advances.cbegin(), advances.cend());
    QVERIFY2(*widest - *narrowest < 0.02,
             qPrintable(QStringLiteral("character advances from %1 to %2 pt").arg(*narrowest).arg(*widest)));
    const auto [leftmost, rightmost] = std::minmax_element(columns.cbegin(), columns.cend());
    QVERIFY2(*rightmost - *leftmost <= 0.5,
             qPrintable(QStringLiteral("values from x %1 to %2 pt").arg(*leftmost).arg(*rightmost)));
}

QTEST_MAIN(TestFaxLibreOffice)
#include "test_fax_libreoffice.moc"
