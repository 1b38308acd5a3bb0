// Printing the fax: the layout on the paper read back from a PDF printer, the system print
// dialog owned by the wizard, cancelling, the errors of the printing service, and where the
// printing library comes from. The print server is the test's own and has no printer, whatever
// the machine has, unless a test adds one.
#include "pdf_reader.h"
#include "printing/fax_printing.h"
#include "support/checked.h"
#include "support/file_bytes.h"
#include "support/message_capture.h"
#include "support/print_dialog.h"
#include "support/print_server.h"
#include "support/shown_texts.h"
#include "support/wizard_driver.h"
#include "support/working_files.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>

namespace {

const QStringList typicalSummary = {
    "",
    "Przeznaczenie agregatu:                 Centrala klimatyzacyjna",
    "Moc elektryczna kompresora:             4,0 kW 8 A",
    "Rodzaj rozruchu:                        Bezpośredni",
    "Zabezpieczenie kompresora:              Wewnętrzne w kompresorze",
    "Ilość kompresorów:                      1",
    "Sterowanie kompresorami LP:             Prestostat LP",
    "Moc elektr. wentylatora skraplacza:     3kW",
    "Ilość wentylatorów skraplacza:          1",
    "Sterowanie wentylatorami skraplacza HP: Prestostat",
    "Rodzaj parownika:                       Centrala klim.",
    "Ilość parowników:                       1",
    "Moc elektr. wentylatorów parownika:     3kW",
    "Ilość wentylatorów parownika :          1",
    "Rodzaj sterownika centrali klim.:       pCO",
    "Rodzaj grzania/tajenia:                 Wodne",
    "Moc elektryczna grzałek:                 -",
    "Ilość grzałek:                           -",
    "Rodzaj załączania grzałek:               -",
    "",
    " Cena orientacyjna (netto): 3673,35 zł",
};

constexpr qreal pointsPerMillimetre = 72 / 25.4;
constexpr qreal marginMillimetres = 15;
constexpr qreal margin = marginMillimetres * pointsPerMillimetre;
constexpr QSizeF a4{595.28, 841.89};
// Where a word's box may lie off the exact position: rounding to device pixels and the box
// that poppler draws around the glyphs.
constexpr qreal tolerance = 1.0;

// A queue of the test's print server, there only while a test needs a printer.
const QString printerQueue = QStringLiteral("Faks");

enum class Answer { Cancel, AcceptWithoutAnyPrinter, UnwritableFile };

} // namespace

Q_DECLARE_METATYPE(Answer)

class TestPrinting : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void layoutOnThePage_data();
    void layoutOnThePage();
    void chosenPagesOnly_data();
    void chosenPagesOnly();
    void printDialogOwnedByTheWizard_data();
    void printDialogOwnedByTheWizard();
    void dialogAnswers_data();
    void dialogAnswers();
    void printingLibraryFromBesideTheProgramOnly_data();
    void printingLibraryFromBesideTheProgramOnly();

private:
    support::PrintServer m_server;
    support::WizardDriver m_driver;
    support::MessageCapture m_messages;
    QString m_pdfFile;
};

namespace {

QStringList longSummary()
{
    QStringList summary = typicalSummary;
    for (int line = 1; line <= 60; ++line)
        summary << QStringLiteral("Pozycja %1").arg(line);
    return summary;
}

// The dialog with its options opened, so that every control of them shows.
void openOptions(QPrintDialog* dialog)
{
    for (auto* buttons : dialog->findChildren<QDialogButtonBox*>()) {
        for (QAbstractButton* button : buttons->buttons()) {
            if (buttons->buttonRole(button) == QDialogButtonBox::ResetRole)
                button->click();
        }
    }
}

} // namespace

void TestPrinting::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("Skarvel"));
    const QString whyNot = m_server.start();
    QVERIFY2(whyNot.isEmpty(), qPrintable(whyNot));
    m_server.useInThisProcess();
    QVERIFY(m_driver.start());
    m_pdfFile = QDir::current().absoluteFilePath(QStringLiteral("fax.pdf"));
}

void TestPrinting::init()
{
    m_messages.clear();
    QFile::remove(m_pdfFile);
    QVERIFY(m_driver.reset());
}

void TestPrinting::cleanup()
{
    printing::setPrintDialog({});
    m_server.removeQueue(printerQueue);
    QVERIFY(m_driver.finish());
}

void TestPrinting::layoutOnThePage_data()
{
    QTest::addColumn<int>("extraLines");
    QTest::addColumn<int>("pages");
    QTest::newRow("typical order") << 0 << 1;
    QTest::newRow("long summary") << 60 << 2;
}

void TestPrinting::layoutOnThePage()
{
    QFETCH(int, extraLines);
    QFETCH(int, pages);
    QStringList summary = typicalSummary;
    for (int line = 1; line <= extraLines; ++line)
        summary << QStringLiteral("Pozycja %1").arg(line);
    QVERIFY(m_driver.orderToFax(summary));

    int asked = 0;
    printing::setPrintDialog([&](QPrinter& printer, QWidget* parent) {
        ++asked;
        if (parent != m_driver.wizard())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_pdfFile);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageMargins(QMarginsF(marginMillimetres, marginMillimetres, marginMillimetres, marginMillimetres),
                               QPageLayout::Millimeter);
        return true;
    });
    m_driver.click("drukuj_bt");
    QCOMPARE(asked, 1);
    QCOMPARE(m_messages.texts(), QStringList());
    CHECKED(m_driver.verifyStillOnTheFax());

    QCOMPARE(pdf::pageCount(m_pdfFile), pages);
    QCOMPARE(pdf::info(m_pdfFile, QStringLiteral("Title")), QStringLiteral("Zamowienie"));
    const QList<pdf::Word> words = pdf::words(m_pdfFile);

    // The text starts at the top left corner of the printable area, below the empty first
    // paragraph, and each paragraph stands at its indent from the area's left edge.
    const pdf::Word heading = pdf::find(words, QStringLiteral("Fax"));
    QCOMPARE(heading.page, 1);
    QVERIFY2(heading.box.top() >= margin && heading.box.top() < margin + 14,
             qPrintable(QString::number(heading.box.top())));
    const struct {
        const char* word;
        qreal indent;
    } indents[] = {{"Fax", 5},          {"DO:", 25},           {"Chłodtech", 40}, {"OD:", 25},
                   {"Zamówienie:", 25}, {"Przeznaczenie", 40}, {"Uwagi:", 25},    {"Data:", 25}};
    for (const auto& expected : indents) {
        const pdf::Word word = pdf::find(words, QString::fromUtf8(expected.word));
        QVERIFY2(word.page > 0, expected.word);
        QVERIFY2(qAbs(word.box.left() - (margin + expected.indent)) <= tolerance,
                 qPrintable(QStringLiteral("%1 at %2").arg(QString::fromUtf8(expected.word)).arg(word.box.left())));
    }
    // Everything that shows stays inside the printable area. (A line that goes on to the next
    // page is also in the page before it, clipped away, so the words' boxes cannot tell.)
    const QRectF printable = QRectF(QPointF(margin, margin), a4 - QSizeF(2 * margin, 2 * margin))
                                 .adjusted(-tolerance, -tolerance, tolerance, tolerance);
    for (int page = 1; page <= pages; ++page) {
        const QRect ink = pdf::inkBox(pdf::render(m_pdfFile, page));
        QVERIFY2(printable.contains(QRectF(ink)), qPrintable(QStringLiteral("page %1: %2,%3 %4x%5")
                                                                 .arg(page)
                                                                 .arg(ink.x())
                                                                 .arg(ink.y())
                                                                 .arg(ink.width())
                                                                 .arg(ink.height())));
    }

    // A long fax goes on at the top of the next page.
    const pdf::Word signature = pdf::find(words, QStringLiteral("Data:"));
    QCOMPARE(signature.page, pages);
    if (pages > 1) {
        qreal topOfPage2 = a4.height();
        for (const pdf::Word& word : words) {
            if (word.page == 2)
                topOfPage2 = qMin(topOfPage2, word.box.top());
        }
        QVERIFY2(topOfPage2 >= margin - tolerance && topOfPage2 < margin + 12, qPrintable(QString::number(topOfPage2)));
        QCOMPARE(pdf::find(words, QStringLiteral("60")).page, 2);
    }
}

// Where a dialog hands over a page range, only those pages of the fax are printed.
void TestPrinting::chosenPagesOnly_data()
{
    QTest::addColumn<int>("fromPage");
    QTest::addColumn<int>("toPage");
    QTest::addColumn<QStringList>("printedWords");
    QTest::addColumn<QStringList>("leftOutWords");
    QTest::newRow("no range: both pages") << 0 << 0 << QStringList{"Fax", "Data:"} << QStringList();
    QTest::newRow("first page") << 1 << 1 << QStringList{"Fax"} << QStringList{"Data:"};
    QTest::newRow("second page") << 2 << 2 << QStringList{"Data:"} << QStringList{"Fax"};
    QTest::newRow("range past the end") << 3 << 5 << QStringList() << QStringList();
}

void TestPrinting::chosenPagesOnly()
{
    QFETCH(int, fromPage);
    QFETCH(int, toPage);
    QFETCH(QStringList, printedWords);
    QFETCH(QStringList, leftOutWords);
    QVERIFY(m_driver.orderToFax(longSummary()));
    printing::setPrintDialog([&](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_pdfFile);
        printer.setFromTo(fromPage, toPage);
        return true;
    });
    m_driver.click("drukuj_bt");
    QCOMPARE(m_messages.texts(), QStringList());
    CHECKED(m_driver.verifyStillOnTheFax());

    if (printedWords.isEmpty()) {
        QVERIFY(!QFile::exists(m_pdfFile));
        return;
    }
    const int pages = fromPage == 0 ? 2 : toPage - fromPage + 1;
    QCOMPARE(pdf::pageCount(m_pdfFile), pages);
    const QList<pdf::Word> words = pdf::words(m_pdfFile);
    for (const QString& word : printedWords)
        QVERIFY2(pdf::find(words, word).page > 0, qPrintable(word));
    for (const QString& word : leftOutWords)
        QVERIFY2(pdf::find(words, word).page == 0, qPrintable(word));
}

// The real dialog: opened over the wizard as its child, without page range, selection or
// printing to a file, not even among its opened options; cancelling it prints nothing and
// leaves the wizard as it was.
void TestPrinting::printDialogOwnedByTheWizard_data()
{
    QTest::addColumn<bool>("printerInstalled");
    QTest::newRow("no printer") << false;
    QTest::newRow("a CUPS printer") << true;
}

void TestPrinting::printDialogOwnedByTheWizard()
{
    QFETCH(bool, printerInstalled);
    if (printerInstalled) {
        const QString whyNot = m_server.addQueue(printerQueue, true);
        QVERIFY2(whyNot.isEmpty(), qPrintable(whyNot));
    }
    QVERIFY(m_driver.orderToFax(typicalSummary));
    const QByteArray summaryBytes = support::fileBytes(support::summaryFile);

    bool dialogSeen = false;
    bool wizardShownMeanwhile = false;
    support::whenPrintDialogOpens(this, [&](QPrintDialog* dialog) {
        dialogSeen = true;
        wizardShownMeanwhile = m_driver.wizard()->isVisible() && m_driver.wizard()->wizardStep() == 3;
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->objectName(), QStringLiteral("PrintDialog1"));
        QCOMPARE(dialog->parentWidget(), m_driver.wizard());
        QCOMPARE(dialog->printer()->printerName(), printerInstalled ? printerQueue : QString());
        QVERIFY(!dialog->testOption(QAbstractPrintDialog::PrintToFile));
        QVERIFY(!dialog->testOption(QAbstractPrintDialog::PrintSelection));
        QVERIFY(!dialog->testOption(QAbstractPrintDialog::PrintPageRange));
        QVERIFY(!dialog->testOption(QAbstractPrintDialog::PrintCurrentPage));
        openOptions(dialog);
        const QStringList texts = support::shownTexts(dialog);
        QVERIFY2(texts.contains(QStringLiteral("Copies:")), qPrintable(texts.join(QLatin1Char('|'))));
        for (const QString& text : texts)
            QVERIFY2(!text.contains(QStringLiteral("page"), Qt::CaseInsensitive)
                         && !text.contains(QStringLiteral("range"), Qt::CaseInsensitive),
                     qPrintable(text));
        dialog->reject();
    });
    m_driver.click("drukuj_bt");
    if (QTest::currentTestFailed())
        return;

    QVERIFY2(dialogSeen, "the print dialog did not open");
    QVERIFY(wizardShownMeanwhile);
    QCOMPARE(m_messages.texts(), QStringList());
    CHECKED(m_driver.verifyStillOnTheFax());
    QCOMPARE(support::fileBytes(support::summaryFile), summaryBytes);
}

void TestPrinting::dialogAnswers_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("cancelled") << Answer::Cancel << QStringList();
    QTest::newRow("no printer at all") << Answer::AcceptWithoutAnyPrinter
                                       << QStringList{QString::fromUtf8("Nie można rozpocząć drukowania.")};
    QTest::newRow("job cannot start") << Answer::UnwritableFile
                                      << QStringList{QString::fromUtf8("Nie można rozpocząć drukowania.")};
}

void TestPrinting::dialogAnswers()
{
    QFETCH(Answer, answer);
    QFETCH(QStringList, messages);
    QVERIFY(m_driver.orderToFax(typicalSummary));
    switch (answer) {
    case Answer::Cancel:
        printing::setPrintDialog([](QPrinter&, QWidget*) { return false; });
        break;
    case Answer::AcceptWithoutAnyPrinter:
        support::whenPrintDialogOpens(this, [](QPrintDialog* dialog) { dialog->accept(); });
        break;
    case Answer::UnwritableFile:
        printing::setPrintDialog([this](QPrinter& printer, QWidget*) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QDir::current().absoluteFilePath(QStringLiteral("brak/fax.pdf")));
            return true;
        });
        break;
    }
    m_driver.click("drukuj_bt");
    QCOMPARE(m_messages.texts(), messages);
    CHECKED(m_driver.verifyStillOnTheFax());
    QVERIFY(!QFile::exists(m_pdfFile));
    QCOMPARE(m_server.jobs().size(), 0);
}

// A program that prints through the printing library, in a folder of its own, runs in a working
// folder where someone left a library under the printing library's name, with a search path of
// the loader's that leads there. It loads the library from beside itself or, where none is
// there, tells the user that printing cannot start, with the loader's reason in the details.
void TestPrinting::printingLibraryFromBesideTheProgramOnly_data()
{
    QTest::addColumn<QString>("searchPath");
    QTest::addColumn<bool>("libraryBeside");
    QTest::newRow("none beside, an empty entry") << QStringLiteral(":") << false;
    QTest::newRow("none beside, the current folder") << QStringLiteral(".") << false;
    QTest::newRow("none beside, the working folder by name") << QStringLiteral("work") << false;
    QTest::newRow("beside, an empty entry") << QStringLiteral(":") << true;
}

void TestPrinting::printingLibraryFromBesideTheProgramOnly()
{
    QFETCH(QString, searchPath);
    QFETCH(bool, libraryBeside);
    QDir scratch(QDir::current().absoluteFilePath(QStringLiteral("loader")));
    QVERIFY(scratch.removeRecursively() && scratch.mkpath(QStringLiteral("program"))
            && scratch.mkpath(QStringLiteral("work")));
    const QString program = scratch.filePath(QStringLiteral("program/printing_probe"));
    const QString beside = scratch.filePath(QStringLiteral("program/libskarvel-printing.so"));
    QVERIFY(QFile::copy(QStringLiteral(PRINTING_PROBE), program));
    if (libraryBeside)
        QVERIFY(QFile::link(QStringLiteral(PRINTING_LIBRARY), beside));
    QVERIFY(QFile::copy(QStringLiteral(STAND_IN_PRINTING),
                        scratch.filePath(QStringLiteral("work/libskarvel-printing.so"))));

    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_LIBRARY_PATH"),
                       searchPath == QStringLiteral("work") ? scratch.filePath(searchPath) : searchPath);
    // The loader's reason in its own words, whatever the machine's language.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    probe.setProcessEnvironment(environment);
    probe.setWorkingDirectory(scratch.filePath(QStringLiteral("work")));
    probe.setProcessChannelMode(QProcess::MergedChannels);
    const QString pdfFile = scratch.filePath(QStringLiteral("work/fax.pdf"));
    probe.start(program, {pdfFile});
    QVERIFY(probe.waitForFinished(60000));
    const QString said = QString::fromUtf8(probe.readAll());
    QVERIFY2(probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0, qPrintable(said));

    QVERIFY2(!QFile::exists(scratch.filePath(QStringLiteral("work/stand-in-loaded"))), "the stand-in was loaded");
    if (libraryBeside) {
        QVERIFY2(!said.contains(QStringLiteral("message:")), qPrintable(said));
        QVERIFY(support::fileBytes(pdfFile).startsWith("%PDF-"));
        return;
    }
    QVERIFY(!QFile::exists(pdfFile));
    // The loader's own words: the file it looked for, and why it could not load it.
    const QString details = said.section(QStringLiteral("details: "), 1).trimmed();
    QVERIFY2(said.contains(QString::fromUtf8("message: Nie można uruchomić drukowania.\ndetails: ")), qPrintable(said));
    QVERIFY2(details.contains(beside) && details.contains(QStringLiteral("No such file")), qPrintable(said));
}

QTEST_MAIN(TestPrinting)
#include "test_printing.moc"
