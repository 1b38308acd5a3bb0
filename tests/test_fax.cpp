// The order fax on the wizard's last page: its paragraphs on screen and in the saved Rich
// Text Format document (read back by unrtf), the failures of the working files and of the
// document, and the whole typical use from the start window to the printed page.
#include "app/program.h"
#include "app/start_window.h"
#include "pdf_reader.h"
#include "platform/controls/rich_edit.h"
#include "printing/fax_printing.h"
#include "rtf_reader.h"
#include "support/checked.h"
#include "support/message_capture.h"
#include "support/wizard_driver.h"
#include "support/working_files.h"
#include "user_actions.h"
#include "windows/plant_windows.h"

#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>

#include <csignal>
#include <sys/resource.h>

using app::Program;

namespace {

// The air-handling-unit window as its picture on the start window opens it, once active; none
// when it does not come.
QWidget* pickAirHandlingUnit(app::Program& program)
{
    // Show the start window before clicking, because the picture is pressed by a simulated mouse
    // click on the widget itself.
    program.startWindow()->show();
    QTest::mouseClick(program.startWindow()->findChild<QWidget*>(QStringLiteral("Image7")), Qt::LeftButton);
    QWidget* window = program.airHandlingUnitWindow();
    // The tests run in order: a null window is ruled out before it is asked anything, then a
    // hidden one, and only then does the wait for activation start. Callers check the result with
    // QVERIFY, so each of the three failures stops the test there.
    return window && window->isVisible() && QTest::qWaitForWindowActive(window) ? window : nullptr;
}

using support::customerFile;
using support::faxFile;
using support::summaryFile;

// A paragraph as shown: bold -1 where it has no text to show it.
struct FaxLine {
    QString text;
    int indentPoints;
    // Set to -1 by shownFax() when a paragraph mixes character formats, a value that no expected
    // paragraph has, so the comparison fails.
    int pointSize;
    int bold;
};

// One line of text per paragraph, so that a comparison names the first paragraph that differs.
QStringList described(const QList<FaxLine>& fax)
{
    // For example, text("OD:", 25, 8, true) becomes "OD:" indent 25, 8 pt, bold 1. An empty
    // paragraph shows bold -1.
    QStringList result;
    for (const FaxLine& line : fax)
        result << QStringLiteral("\"%1\" indent %2, %3 pt, bold %4")
                      .arg(line.text)
                      .arg(line.indentPoints)
                      .arg(line.pointSize)
                      .arg(line.bold);
    return result;
}

// Builds one expected paragraph. The first byte of an empty string is its terminator, so text("",
// 25, 8, true) gets bold -1 whatever was passed, just as shownFax() reports an empty paragraph.
FaxLine text(const char* text, int indent, int size, bool bold)
{
    return {QString::fromUtf8(text), indent, size, text[0] ? int(bold) : -1};
}

// Turns lines of a working file into expected paragraphs: 8 points, not bold, all with the same
// indent, and bold -1 for the empty ones, which are kept as paragraphs of their own.
QList<FaxLine> lines(const QStringList& texts, int indent)
{
    QList<FaxLine> result;
    for (const QString& line : texts)
        result.append({line, indent, 8, line.isEmpty() ? -1 : 0});
    return result;
}

// The fax for these working files, paragraph by paragraph.
QList<FaxLine> expectedFax(const QStringList& customerData, const QStringList& summary)
{
    // The fixed paragraphs surround the two variable blocks. The first list must hold exactly
    // paragraphsBeforeSender entries, and exactly two paragraphs must stand between the customer's
    // data and the summary, because workingFileCannotBeRead() cuts the list at positions counted
    // from these numbers. The paragraph of a single blank is not empty, so its weight is compared
    // too.
    return QList<FaxLine>{
               text("", 0, 8, false),
               text("Fax", 5, 50, true),
               text("", 25, 8, true),
               text("DO:", 25, 8, true),
               text("", 40, 8, false),
               text("Chłodtech Automatyka Sp. z o.o., inż. Jan Przykładowy", 40, 8, false),
               text("ul. Mroźna 7", 40, 8, false),
               text("30-001 Kraków", 40, 8, false),
               text("Tel. (0-12) 345 67 89", 40, 8, false),
               text("Fax. (0-12) 345 67 90", 40, 8, false),
               text("e-mail: biuro@example.com", 40, 8, false),
               text(" ", 40, 8, false),
               text("OD:", 25, 8, true),
               text("", 40, 8, false),
           }
           + lines(customerData, 40) + QList<FaxLine>{text("", 40, 8, false), text("Zamówienie:", 25, 8, true)}
           + lines(summary, 40)
           + QList<FaxLine>{
               text("", 40, 8, false),
               text("Uwagi:", 25, 8, true),
               text("", 40, 8, false),
               text("...................................................", 40, 8, false),
               text("...................................................", 40, 8, false),
               text("...................................................", 40, 8, false),
               text("", 25, 8, true),
               text("", 25, 8, true),
               text("Data:                      Podpis zleceniodawcy:", 25, 8, true),
           };
}

// Paragraphs 1 to 14, before the sender block.
constexpr qsizetype paragraphsBeforeSender = 14;

// A working file's lines as its bytes hold them.
QStringList fileLines(const QString& path)
{
    QFile file(path);
    // A missing file yields a marker line instead of an empty list, so a failed comparison shows
    // the reason.
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<missing>")};
    QStringDecoder decoder("windows-1250");
    QStringList result = QString(decoder.decode(file.readAll())).split(QStringLiteral("\r\n"));
    // Each line ends in CR LF, so the split leaves one empty piece after the last break.
    // "a\r\n\r\n" splits into "a", "" and "", and dropping the last piece leaves the two lines
    // really written.
    result.removeLast();
    return result;
}

// Reads the fax back from the text area's document, block by block, in the form that expectedFax()
// uses.
QList<FaxLine> shownFax(const platform::RichEdit* area)
{
    QList<FaxLine> result;
    const QTextDocument* document = area->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // An empty block has no fragment to ask, so its own character format is taken instead.
        // Resolving against the document's default font fills in the size and weight that the
        // format leaves unset.
        const QFont font = (block.text().isEmpty() ? block.charFormat() : block.begin().fragment().charFormat())
                               .font()
                               .resolve(document->defaultFont());
        // Stays true for an empty block, whose loop below does not run. One fragment with a
        // different format turns it false, and the size is then reported as -1.
        bool oneFormat = true;
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            oneFormat = oneFormat && fragment.fragment().charFormat() == block.begin().fragment().charFormat();
        result.append({block.text(), platform::RichEdit::paragraphIndent(block.blockFormat()),
                       oneFormat ? font.pointSize() : -1, block.text().isEmpty() ? -1 : int(font.bold())});
    }
    // The paragraph after the last line break is where the next line would go.
    result.removeLast();
    return result;
}

// Reads the saved document back through rtf::readParagraphs() in the same form as shownFax(), so
// that both can be compared with one expected list.
QList<FaxLine> savedFax(const QString& path)
{
    QList<FaxLine> result;
    for (const rtf::Paragraph& paragraph : rtf::readParagraphs(path)) {
        // The size of an empty paragraph is not compared: it is set to the 8 points that
        // expectedFax() gives its empty paragraphs.
        result.append({paragraph.text, paragraph.indentPoints, paragraph.text.isEmpty() ? 8 : paragraph.pointSize,
                       paragraph.bold});
    }
    return result;
}

// The summary lines as handed to the driver's order(). The summary file ends up with one more
// empty line, which is why comparisons with the file or the finished fax append QStringList{""}.
const QStringList typicalSummary = {
    "",
    "Przeznaczenie agregatu:                 Centrala klimatyzacyjna",
    "Moc elektryczna kompresora:             4,0 kW 8 A",
    "Rodzaj rozruchu:                        Bezpośredni",
    "Ilość kompresorów:                      1",
    "",
    " Cena orientacyjna (netto): 3673,35 zł",
};

// A full disk for the time it lives: no file of this process grows beyond a few bytes, which
// makes writing a working file fail for any user, root too, and leaves earlier files alone.
class FileSizeLimit {
public:
    FileSizeLimit()
    {
        // By default SIGXFSZ ends the process when a write passes the limit. Once ignored, the
        // write fails with an error that the program can report. The signal stays ignored after
        // the object is gone.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_saved);
        // Only the soft limit is lowered and the hard one is kept, because an ordinary user may
        // raise the soft limit again up to the hard one. The destructor depends on this.
        rlimit limit = m_saved;
        limit.rlim_cur = 4;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restoring happens at the end of the scope, so an instance should enclose just the step that
    // is to fail. Anything else the process writes in the meantime hits the limit too.
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_saved); }
    // A copy would restore the limit when it is destroyed, possibly while the original is still
    // meant to hold it down.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved{};
};

// What one data row enters on the customer page, one member per input field of the same name. The
// rows fill it by position, so the order of the members matters.
struct CustomerFields {
    QString nazwisko, firma, nip, adres, telefon, faks, mail;
};

} // namespace

// Stands outside the anonymous namespace because the macro specialises a Qt template, which cannot
// be done from in there. It lets the struct be a test data column.
Q_DECLARE_METATYPE(CustomerFields)

class TestFax : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test runs init() and cleanup() around each data row, not just around each test function,
    // so rows do not share a wizard state or captured messages.
    void init();
    void cleanup();

    void faxOnScreenAndInFile_data();
    void faxOnScreenAndInFile();
    void builtAgainAfterGoingBack();
    void workingFileCannotBeRead_data();
    void workingFileCannotBeRead();
    void faxFileCannotBeWritten();
    void typicalUse();
    void longestOrderStaysOnOnePage();
    void evaporatorCountOrdered_data();
    void evaporatorCountOrdered();

private:
    void fillCustomerFields(const CustomerFields& fields);
    void verifyFaxPage(bool printShown);

    // Shared by all tests. Those that create their own Program call finish() on it first.
    support::WizardDriver m_driver;
    support::MessageCapture m_messages;
};

void TestFax::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("Skarvel"));
    QVERIFY(m_driver.start());
}

void TestFax::init()
{
    // Cleared before the reset, so a message raised by the reset itself counts against the test
    // that follows.
    m_messages.clear();
    QVERIFY(m_driver.reset());
}

void TestFax::cleanup()
{
    // Drops the function that a printing test has set. Its lambda refers to local variables of
    // that test, which are gone by now. This also runs after a test that failed halfway.
    printing::setPrintDialog({});
    // The tests with their own Program have already called finish(), so here it runs a second time
    // for them and has to succeed again.
    QVERIFY(m_driver.finish());
}

void TestFax::fillCustomerFields(const CustomerFields& fields)
{
    m_driver.field<QLineEdit>("nazwisko")->setText(fields.nazwisko);
    m_driver.field<QLineEdit>("firma")->setText(fields.firma);
    m_driver.field<QLineEdit>("nip")->setText(fields.nip);
    m_driver.field<QPlainTextEdit>("adres")->setPlainText(fields.adres);
    m_driver.field<QLineEdit>("telefon")->setText(fields.telefon);
    m_driver.field<QLineEdit>("faks")->setText(fields.faks);
    m_driver.field<QLineEdit>("mail")->setText(fields.mail);
}

// Checks the state of the wizard's last page. A failing QCOMPARE or QVERIFY returns only from this
// function, so the tests call it through CHECKED.
void TestFax::verifyFaxPage(bool printShown)
{
    QCOMPARE(int(m_driver.wizard()->wizardStep()), 3);
    QVERIFY(m_driver.field<QWidget>("zamowienie")->isVisible());
    // There is no page after this one, so only the way back stays open.
    QVERIFY(!m_driver.field<QWidget>("dalej_bt")->isEnabled());
    QVERIFY(m_driver.field<QWidget>("wstecz_bt")->isEnabled());
    // The print button is shown only if the fax was built and saved. The failure tests pass false.
    QCOMPARE(m_driver.field<QWidget>("drukuj_bt")->isVisible(), printShown);
}

void TestFax::faxOnScreenAndInFile_data()
{
    QTest::addColumn<CustomerFields>("fields");
    // clang-format off
    QTest::newRow("sample customer")
        << CustomerFields{QString::fromUtf8("Anna Przykładowa"), "Twoja firma", "000-00-00-000",
                          "ul. xxx\nxx-xxx miasto\nwoj. xxx", "(0-00) 00 00 000", "(0-00) 00 00 000",
                          "anna.przykladowa@example.com"};
    // The name is empty, yet its line must still be written as the first one of the customer file.
    // The address ends in two line breaks.
    QTest::newRow("empty fields but company and fax, address ending in a line break")
        << CustomerFields{"", "Krzywa s.c.", "", "ul. Krzywa 3\n\n", "", "12 345 67 89", ""};
    QTest::newRow("typed braces, backslashes, control words and Polish letters")
        << CustomerFields{"\\par {\\b x}", QString::fromUtf8("Zakład {Ćma} \\ Spółka"), "}{\\rtf1\\ansi",
                          QString::fromUtf8("ul. Żółta 1}\n{\\'41\\u65?\n\\"), "\\tab 12", "{\\*\\x}",
                          QString::fromUtf8("zażółć@gęślą.pl")};
    // clang-format on
}

// Follows an order through the wizard's pages, then compares the fax on screen and the saved
// document with the same expected paragraphs.
void TestFax::faxOnScreenAndInFile()
{
    QFETCH(CustomerFields, fields);
    QVERIFY(m_driver.order(typicalSummary));
    m_driver.click("dalej_bt");
    fillCustomerFields(fields);
    m_driver.click("dalej_bt");
    m_driver.click("dalej_bt");
    CHECKED(verifyFaxPage(true));
    QCOMPARE(m_messages.texts(), QStringList());

    // The working files' lines as they stand, empty ones included.
    const QStringList customerData = fileLines(customerFile);
    // The expected fax is built from the working file itself, so this is the check that ties the
    // file to what was entered.
    QCOMPARE(customerData.first(), fields.nazwisko);
    QCOMPARE(fileLines(summaryFile), typicalSummary + QStringList{""});
    const QList<FaxLine> expected = expectedFax(customerData, typicalSummary + QStringList{""});
    QCOMPARE(described(shownFax(m_driver.field<platform::RichEdit>("zamowienie"))), described(expected));
    QCOMPARE(described(savedFax(faxFile)), described(expected));
    // Keeps a picture of the page in the current directory, named after the data row: "sample
    // customer" gives sample-customer.png.
    QVERIFY(m_driver.wizard()->grab().save(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-') + ".png"));
}

// Going back and forward again must build the same fax anew and save it over the old document.
void TestFax::builtAgainAfterGoingBack()
{
    QVERIFY(m_driver.orderToFax(typicalSummary));
    const QByteArray firstBuild = rtf::fileBytes(faxFile);
    // Overwriting the document between the builds makes the final comparison meaningful: if the
    // second build did not save, "stale" would still be there.
    QFile stale(faxFile);
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.write("stale");
    stale.close();

    m_driver.click("wstecz_bt");
    QCOMPARE(int(m_driver.wizard()->wizardStep()), 2);
    QVERIFY(!m_driver.field<QWidget>("drukuj_bt")->isVisible());
    m_driver.click("dalej_bt");
    CHECKED(verifyFaxPage(true));
    // Equal bytes also rule out a second build that adds its paragraphs to those of the first.
    QCOMPARE(rtf::fileBytes(faxFile), firstBuild);
    QCOMPARE(m_messages.texts(), QStringList());
}

// The two Missing cases remove a file after it was written. The two NotReplaced cases leave an
// earlier file in place while writing the new one fails.
enum class FileFault { CustomerFileMissing, SummaryFileMissing, CustomerFileNotReplaced, SummaryFileNotReplaced };
Q_DECLARE_METATYPE(FileFault)

void TestFax::workingFileCannotBeRead_data()
{
    QTest::addColumn<FileFault>("fault");
    QTest::addColumn<QStringList>("messages");
    // Whether the fax got as far as the customer's lines. The customer file is used before the
    // summary file, so a failing summary still leaves the sender block on the page.
    QTest::addColumn<bool>("senderBlockBuilt");

    const QString cannotOpenCustomerFile = QStringLiteral("Cannot open file temp/dane.dat");
    const QString cannotOpenSummaryFile = QStringLiteral("Cannot open file temp/zamowienie.dat");
    QTest::newRow("customer data file missing")
        << FileFault::CustomerFileMissing << QStringList{cannotOpenCustomerFile} << false;
    QTest::newRow("summary file missing")
        << FileFault::SummaryFileMissing << QStringList{cannotOpenSummaryFile} << true;
    // Two messages are expected: one when the write fails, and one on the fax page, where the
    // earlier file is not used although it still exists. Otherwise the fax would carry the
    // previous name.
    QTest::newRow("customer data file not replaced, an earlier one left")
        << FileFault::CustomerFileNotReplaced
        << QStringList{QStringLiteral("Cannot create file temp/dane.dat"), cannotOpenCustomerFile} << false;
    QTest::newRow("summary file not replaced, an earlier order's left")
        << FileFault::SummaryFileNotReplaced
        << QStringList{QStringLiteral("Cannot create file temp/zamowienie.dat"), cannotOpenSummaryFile} << true;
}

void TestFax::workingFileCannotBeRead()
{
    QFETCH(FileFault, fault);
    QFETCH(QStringList, messages);
    QFETCH(bool, senderBlockBuilt);

    QVERIFY(m_driver.order(typicalSummary));
    m_driver.click("dalej_bt");
    m_driver.fillInCustomer();
    m_driver.click("dalej_bt");
    QCOMPARE(int(m_driver.wizard()->wizardStep()), 2);
    // Read before the fault is set up, because afterwards the file may be gone and fileLines()
    // would return its marker line.
    const QStringList customerData = fileLines(customerFile);
    switch (fault) {
    case FileFault::CustomerFileMissing:
        QVERIFY(QFile::remove(customerFile));
        break;
    case FileFault::SummaryFileMissing:
        QVERIFY(QFile::remove(summaryFile));
        break;
    case FileFault::CustomerFileNotReplaced:
        m_driver.click("wstecz_bt");
        // The changed name is what the failing write should have stored. The comparison below
        // shows that the file still has the old one.
        m_driver.field<QLineEdit>("nazwisko")->setText(QStringLiteral("Inna Osoba"));
        {
            // The limit covers only the click that writes the customer file and is lifted before
            // the file is read back.
            const FileSizeLimit full;
            m_driver.click("dalej_bt");
        }
        QCOMPARE(fileLines(customerFile), customerData);
        break;
    case FileFault::SummaryFileNotReplaced:
        // The user turns to the configuration window and orders again; the wizard stays on page 2.
        QVERIFY(m_driver.turnToOtherWindow());
        {
            const FileSizeLimit full;
            // The order itself still succeeds from the driver's point of view; the failed write
            // shows in the captured messages.
            QVERIFY(m_driver.order({QString::fromUtf8("Inne zamówienie")}));
        }
        QCOMPARE(fileLines(summaryFile), typicalSummary + QStringList{""});
        break;
    }
    // All four cases meet here on page 2, so the next click is the one that builds the fax. A
    // failed write of the customer file does not keep the user on page 1.
    QCOMPARE(int(m_driver.wizard()->wizardStep()), 2);
    m_driver.click("dalej_bt");

    QCOMPARE(m_messages.texts(), messages);
    CHECKED(verifyFaxPage(false));
    // A fax that was not completed must not leave a document behind.
    QVERIFY(!QFile::exists(faxFile));
    // The fax stays as built up to the file that failed.
    const QList<FaxLine> whole = expectedFax(customerData, typicalSummary);
    // Up to "OD:" and its empty line, or on through the sender block to "Zamówienie:".
    const qsizetype built =
        senderBlockBuilt ? paragraphsBeforeSender + customerData.size() + 2 : paragraphsBeforeSender;
    // With 7 customer lines, a failing summary file gives 14 + 7 + 2 = 23 paragraphs, the last two
    // being the empty line and "Zamówienie:". A failing customer file gives 14. The cut comes
    // before the summary, so the extra empty line of the file plays no part here.
    QCOMPARE(described(shownFax(m_driver.field<platform::RichEdit>("zamowienie"))), described(whole.first(built)));

    m_driver.click("wstecz_bt");
    QCOMPARE(int(m_driver.wizard()->wizardStep()), 2);
}

void TestFax::faxFileCannotBeWritten()
{
    // A directory under the document's name makes opening it for writing fail, whatever rights the
    // user has.
    QVERIFY(QDir().mkdir(faxFile));
    QVERIFY(m_driver.orderToFax(typicalSummary));

    QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Cannot create file temp/gotowe_zamowienie.rtf")});
    CHECKED(verifyFaxPage(false));
    // Unlike a failing working file, this failure comes after the fax is complete, so all its
    // paragraphs are on screen and only printing is withheld.
    QCOMPARE(described(shownFax(m_driver.field<platform::RichEdit>("zamowienie"))),
             described(expectedFax(fileLines(customerFile), typicalSummary + QStringList{""})));
    QVERIFY(QFileInfo(faxFile).isDir());
}

// The start window, the air-handling-unit window with a 30 kW compressor twice, the prices
// shown, the order, the customer's data typed in, the fax saved and printed.
void TestFax::typicalUse()
{
    // The test runs a Program of its own, so the driver's is ended first.
    QVERIFY(m_driver.finish());
    Program program([] {});
    QWidget* window = pickAirHandlingUnit(program);
    QVERIFY(window);
    QCOMPARE(user::label(window, "suma_lab"), QStringLiteral("3673,35 zł"));

    user::pick(window, "MEKcom1", 7);
    user::typeInto(window, "IKse1", QStringLiteral("2"));
    user::leave(window, "RRKcom1");
    // The total is read from the window after the compressor and the count are set, and the fax
    // must later quote the same one. No price is fixed here for this choice.
    const QString total = user::label(window, "suma_lab");
    QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("pokaz_ceny_tb")), Qt::LeftButton);
    QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("zamow_tb")), Qt::LeftButton);
    wizard::OrderWizard* wizard = program.orderWizard();
    QVERIFY(QTest::qWaitForWindowActive(wizard));

    auto click = [wizard](const char* button) {
        QTest::mouseClick(wizard->findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
    };
    click("dalej_bt");
    user::typeInto(wizard, "nazwisko", QString::fromUtf8("Łucja Żak"));
    user::typeInto(wizard, "firma", QString::fromUtf8("Chłodnia {Północ}"));
    user::typeInto(wizard, "telefon", QStringLiteral("(0-58) 123 45 67"));
    click("dalej_bt");
    click("dalej_bt");
    QCOMPARE(int(wizard->wizardStep()), 3);
    QCOMPARE(m_messages.texts(), QStringList());

    const QString compressorLine = QString::fromUtf8("Moc elektryczna kompresora:             30 kW 58 A");
    const QString countLine = QString::fromUtf8("Ilość kompresorów:                      2");
    const QString priceLine = QStringLiteral(" Cena orientacyjna (netto): ") + total;
    QStringList saved;
    for (const rtf::Paragraph& paragraph : rtf::readParagraphs(faxFile))
        saved << paragraph.text;
    // Each line must be a whole paragraph of the document, not a part of one. The braces in the
    // company name also check the escaping for typed text.
    for (const QString& line : {QString::fromUtf8("Łucja Żak"), QString::fromUtf8("Chłodnia {Północ}"),
                                QStringLiteral("Tel :(0-58) 123 45 67"), compressorLine, countLine, priceLine})
        QVERIFY2(saved.contains(line), qPrintable(line));

    const QString pdfFile = QDir::current().absoluteFilePath(QStringLiteral("typical-use.pdf"));
    // A file left by an earlier run could otherwise pass the page count although nothing was
    // printed.
    QFile::remove(pdfFile);
    // Takes the place of the print dialog: returning true accepts it with the printer set to write
    // a PDF file, returning false declines. It declines for a parent other than the wizard, and
    // then the page count below finds no file.
    printing::setPrintDialog([&](QPrinter& printer, QWidget* parent) {
        if (parent != wizard)
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfFile);
        return true;
    });
    click("drukuj_bt");
    QCOMPARE(m_messages.texts(), QStringList());
    QVERIFY(wizard->isVisible());
    QCOMPARE(int(wizard->wizardStep()), 3);
    QCOMPARE(pdf::pageCount(pdfFile), 1);
    // The printed columns are read back by position, so blanks count only as separators.
    const QString printed = pdf::pageText(pdfFile, 1).simplified();
    // Both sides have runs of blanks reduced to one, so the count line is looked for as "Ilość
    // kompresorów: 2".
    for (const QString& line : {QString::fromUtf8("Łucja Żak"), compressorLine, countLine, priceLine})
        QVERIFY2(printed.contains(line.simplified()), qPrintable(line));
}

// The longest summary (an air-handling unit with electric heating), every customer field as long
// as it goes and a 45-line address pasted: the fax keeps four address lines and prints on one
// page.
void TestFax::longestOrderStaysOnOnePage()
{
    QVERIFY(m_driver.finish());
    Program program([] {});
    QWidget* window = pickAirHandlingUnit(program);
    QVERIFY(window);
    user::pick(window, "RGT_com", 2);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("zamow_tb")), Qt::LeftButton);
    wizard::OrderWizard* wizard = program.orderWizard();
    QVERIFY(QTest::qWaitForWindowActive(wizard));
    auto click = [wizard](const char* button) {
        QTest::mouseClick(wizard->findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
    };
    click("dalej_bt");
    // Eleven characters ten times over give 110 characters, mostly wide letters. In the
    // single-line fields, setText() cuts the text at the field's maximum length, if it has one.
    const QString longText = QString(QStringLiteral("Wwwwwwwwww ")).repeated(10);
    for (const char* name : {"nazwisko", "firma", "telefon", "faks", "mail"})
        wizard->findChild<QLineEdit*>(QString::fromLatin1(name))->setText(longText);
    QStringList lines;
    for (int line = 1; line <= 45; ++line)
        lines << QStringLiteral("linia %1 ").arg(line) + longText;
    QApplication::clipboard()->setText(lines.join(u'\n'));
    auto* address = wizard->findChild<QPlainTextEdit*>(QStringLiteral("adres"));
    address->setFocus();
    // Pasting with the keyboard goes through the field's own handling of pasted text, which
    // setPlainText() would bypass.
    QTest::keyClick(address, Qt::Key_V, Qt::ControlModifier);
    click("dalej_bt");
    click("dalej_bt");
    QCOMPARE(int(wizard->wizardStep()), 3);
    QCOMPARE(m_messages.texts(), QStringList());

    QStringList saved;
    for (const rtf::Paragraph& paragraph : rtf::readParagraphs(faxFile))
        saved << paragraph.text;
    for (int line = 1; line <= 45; ++line)
        QCOMPARE(saved.filter(QStringLiteral("linia %1 ").arg(line)).size(), line <= 4 ? 1 : 0);

    const QString pdfFile = QDir::current().absoluteFilePath(QStringLiteral("longest-order.pdf"));
    QFile::remove(pdfFile);
    printing::setPrintDialog([&](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfFile);
        return true;
    });
    click("drukuj_bt");
    QCOMPARE(pdf::pageCount(pdfFile), 1);
    // The signature line is the fax's last paragraph, so finding it on page 1 shows that the end
    // was not cut off to fit.
    QVERIFY(pdf::pageText(pdfFile, 1).contains(QStringLiteral("Podpis zleceniodawcy")));
}

void TestFax::evaporatorCountOrdered_data()
{
    QTest::addColumn<QString>("picture");
    // Only compared with "Form1" in the test to choose between the two window accessors; another
    // value selects the cold store.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("evaporatorLine");
    // clang-format off
    QTest::newRow("air-handling unit") << "Image7" << "Form1" << QString::fromUtf8("Centrala klim.");
    QTest::newRow("cold store") << "Image11" << "mroznia_form" << QString::fromUtf8("parownik chłodniczy");
    // clang-format on
}

// Two evaporators are priced, so the summary and the fax must say two: the maker builds what
// the fax says.
void TestFax::evaporatorCountOrdered()
{
    QFETCH(QString, picture);
    QFETCH(QString, window);
    QFETCH(QString, evaporatorLine);
    QVERIFY(m_driver.finish());
    Program program([] {});
    program.startWindow()->show();
    QTest::mouseClick(program.startWindow()->findChild<QWidget*>(picture), Qt::LeftButton);
    // The cast gives both branches of the conditional a common type, since the two accessors
    // return different window classes.
    QWidget* const plantWindow = window == QStringLiteral("Form1")
                                     ? static_cast<QWidget*>(program.airHandlingUnitWindow())
                                     : program.coldStoreWindow();
    QVERIFY(QTest::qWaitForWindowActive(plantWindow));
    const QString oneEvaporator = user::label(plantWindow, "suma_lab");
    user::typeInto(plantWindow, "IP_se", QStringLiteral("2"));
    user::leave(plantWindow, "MEKcom1");
    // A changed total shows that the second evaporator was taken into the price before the order
    // is placed.
    QVERIFY(user::label(plantWindow, "suma_lab") != oneEvaporator);
    QTest::mouseClick(plantWindow->findChild<QToolButton*>(QStringLiteral("zamow_tb")), Qt::LeftButton);
    wizard::OrderWizard* wizard = program.orderWizard();
    QVERIFY(QTest::qWaitForWindowActive(wizard));

    const QString countLine = QString::fromUtf8("Ilość parowników:                       2");
    // The summary file is already written when the wizard opens, so it can be read before any page
    // is turned.
    const QStringList summary = fileLines(summaryFile);
    // Looks for the whole line: the label has 17 characters and is padded with 23 blanks to column
    // 40, where the value starts.
    const qsizetype evaporator =
        summary.indexOf(QString::fromUtf8("Rodzaj parownika:").leftJustified(40) + evaporatorLine);
    // A missing line gives -1 and fails here.
    QVERIFY(evaporator > 0);
    // value() returns an empty string past the end of the list, so a summary that stops too early
    // fails the comparison instead of reading out of range.
    QCOMPARE(summary.value(evaporator + 1), countLine);
    // The window's 21 lines and the empty line that the wizard adds.
    QCOMPARE(summary.size(), 22);

    auto click = [wizard](const char* button) {
        QTest::mouseClick(wizard->findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
    };
    click("dalej_bt");
    user::typeInto(wizard, "nazwisko", QString::fromUtf8("Łucja Żak"));
    user::typeInto(wizard, "telefon", QStringLiteral("(0-58) 123 45 67"));
    click("dalej_bt");
    click("dalej_bt");
    QCOMPARE(int(wizard->wizardStep()), 3);
    QStringList saved;
    for (const rtf::Paragraph& paragraph : rtf::readParagraphs(faxFile))
        saved << paragraph.text;
    // If the fax lacks the evaporator line, indexOf() gives -1 and the first paragraph is compared
    // instead, which fails as well.
    QCOMPARE(saved.value(saved.indexOf(summary.at(evaporator)) + 1), countLine);
}

// Supplies main() with an application object for the widgets. The moc file is included below
// because the Q_OBJECT class is declared in this source file, not in a header.
QTEST_MAIN(TestFax)
#include "test_fax.moc"
