// Sending the fax by e-mail from the wizard's last page: the PDF laid out as the printed fax,
// the command handed to the desktop (to a stand-in xdg-email) and how it is started, and what
// the user is told when the PDF cannot be written or the mail cannot be composed.
#include "fax/mailed_fax_name.h"
#include "pdf_reader.h"
#include "printing/fax_printing.h"
#include "settings/contact_settings.h"
#include "support/checked.h"
#include "support/file_bytes.h"
#include "support/message_capture.h"
#include "support/wizard_driver.h"
#include "support/working_files.h"
#include "support/xdg_email.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QRegularExpression>
#include <QTest>

#include <utility>

#include <unistd.h>

namespace {

const QStringList otherWorkingFiles = {support::summaryFile, support::customerFile, support::faxFile};

// The sample customer's company, the order's date and time, and a number where the name was taken.
bool isSampleOrdersPdfName(const QString& path)
{
    static const QRegularExpression name(
        QStringLiteral("^Zamowienie-Twoja-firma-\\d{4}-\\d\\d-\\d\\d-\\d{4}(-\\d+)?\\.pdf$"));
    return name.match(QFileInfo(path).fileName()).hasMatch();
}

QStringList summaryOf(int lines)
{
    QStringList summary{"", QString::fromUtf8("Przeznaczenie agregatu:                 Chiller")};
    for (int line = 1; line <= lines; ++line)
        summary << QStringLiteral("Pozycja %1").arg(line);
    return summary << "" << QString::fromUtf8(" Cena orientacyjna (netto): 3623,35 zł");
}

QMap<QString, QByteArray> workingFiles()
{
    QMap<QString, QByteArray> files;
    for (const QString& path : otherWorkingFiles + support::mailedPdfFiles())
        files[path] = QFileInfo(path).isDir() ? QByteArray("<folder>") : support::fileBytes(path);
    return files;
}

enum class Press { Click, ReturnAfterTab };
enum class MailProgram { Missing, CannotStart, Failing };
enum class PdfFault { NoScratchSpace, FolderReadOnly };

} // namespace

Q_DECLARE_METATYPE(Press)
Q_DECLARE_METATYPE(MailProgram)
Q_DECLARE_METATYPE(PdfFault)

class TestFaxByMail : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pdfLaidOutAsPrinted_data();
    void pdfLaidOutAsPrinted();
    void handedToTheMailProgram_data();
    void handedToTheMailProgram();
    void noMailProgram_data();
    void noMailProgram();
    void pdfCannotBeWritten_data();
    void pdfCannotBeWritten();
    void pdfNamedForItsOrder_data();
    void pdfNamedForItsOrder();
    void eachSendingHasAPdfOfItsOwn();

private:
    QString m_scratch;
    std::unique_ptr<support::XdgEmailStandIn> m_xdgEmail;
    support::WizardDriver m_driver;
    support::MessageCapture m_messages;
};

void TestFaxByMail::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("Skarvel"));
    m_scratch = QDir::currentPath();
    m_xdgEmail = std::make_unique<support::XdgEmailStandIn>(QStringLiteral("xdg-email-stand-in"));
    QVERIFY(m_driver.start());
}

void TestFaxByMail::init()
{
    m_messages.clear();
    m_xdgEmail->exitWith(0);
    m_xdgEmail->forget();
    QVERIFY(m_driver.reset());
}

void TestFaxByMail::cleanup()
{
    printing::setPrintDialog({});
    QVERIFY(m_driver.finish());
    QDir::setCurrent(m_scratch);
    QDir(QStringLiteral("temp")).removeRecursively();
}

void TestFaxByMail::pdfLaidOutAsPrinted_data()
{
    QTest::addColumn<int>("summaryLines");
    QTest::addColumn<int>("pages");
    QTest::newRow("typical order") << 17 << 1;
    QTest::newRow("long summary") << 80 << 2;
}

// The PDF is the fax as a printer with the PDF's page prints it: the same pages, and on them
// the same words in the same places.
void TestFaxByMail::pdfLaidOutAsPrinted()
{
    QFETCH(int, summaryLines);
    QFETCH(int, pages);
    QVERIFY(m_driver.orderToFax(summaryOf(summaryLines)));
    const QString printed = QDir::current().absoluteFilePath(QStringLiteral("printed.pdf"));
    printing::setPrintDialog([&](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        return true;
    });
    m_driver.click("drukuj_bt");
    m_driver.click("wyslij_bt");
    QVERIFY(!m_xdgEmail->arguments().isEmpty());
    QCOMPARE(m_messages.texts(), QStringList());

    const QString pdfFile = support::lastMailedPdf();
    QCOMPARE(pdf::pageCount(pdfFile), pages);
    QCOMPARE(pdf::pageCount(printed), pages);
    const QString paper = QStringLiteral("Page size");
    QVERIFY(pdf::info(pdfFile, paper).endsWith(QStringLiteral("(A4)")));
    QCOMPARE(pdf::info(pdfFile, paper), pdf::info(printed, paper));
    QCOMPARE(pdf::info(pdfFile, QStringLiteral("Title")), QStringLiteral("Zamowienie"));
    for (int page = 1; page <= pages; ++page)
        QCOMPARE(pdf::pageText(pdfFile, page), pdf::pageText(printed, page));
    const QList<pdf::Word> sent = pdf::words(pdfFile);
    const QList<pdf::Word> onPaper = pdf::words(printed);
    QVERIFY(pdf::find(sent, QString::fromUtf8("Zamówienie:")).page == 1);
    QCOMPARE(sent.size(), onPaper.size());
    for (qsizetype i = 0; i < sent.size(); ++i) {
        const QString where = QStringLiteral("word %1 \"%2\"").arg(i).arg(sent[i].text);
        QVERIFY2(sent[i].page == onPaper[i].page && sent[i].text == onPaper[i].text, qPrintable(where));
        const QRectF difference(sent[i].box.topLeft() - onPaper[i].box.topLeft(),
                                sent[i].box.size() - onPaper[i].box.size());
        QVERIFY2(qAbs(difference.x()) < 0.01 && qAbs(difference.y()) < 0.01 && qAbs(difference.width()) < 0.01
                     && qAbs(difference.height()) < 0.01,
                 qPrintable(where));
    }
}

void TestFaxByMail::handedToTheMailProgram_data()
{
    QTest::addColumn<Press>("press");
    QTest::addColumn<QString>("workingFolder");
    QTest::addColumn<QByteArray>("language");
    QTest::newRow("clicked") << Press::Click << QString() << QByteArray();
    QTest::newRow("Tab from \"Drukuj...\", Return") << Press::ReturnAfterTab << QString() << QByteArray();
    QTest::newRow("shell characters in the path")
        << Press::Click << QString::fromUtf8("Zamówienia $(touch bad) 'x';`touch bad` \"y\" *") << QByteArray();
    // xdg-email reads the subject in the locale's encoding unless told it is UTF-8.
    QTest::newRow("C locale") << Press::Click << QString() << QByteArray("C");
}

// The command line: xdg-email --utf8 --subject Zamówienie --attach <the PDF, absolute> <order
// address>, each argument whole; started with nothing on standard input and in a session of its
// own, so that no terminal mail program it may fall back to takes over this program's terminal.
// The wizard carries on on the fax page.
void TestFaxByMail::handedToTheMailProgram()
{
    QFETCH(Press, press);
    QFETCH(QString, workingFolder);
    QFETCH(QByteArray, language);
    if (!workingFolder.isEmpty()) {
        QVERIFY(QDir().mkpath(workingFolder + QStringLiteral("/temp")));
        QVERIFY(QDir::setCurrent(workingFolder));
    }
    const QByteArray originalLanguage = qgetenv("LC_ALL");
    if (!language.isEmpty())
        qputenv("LC_ALL", language);
    QVERIFY(m_driver.orderToFax(summaryOf(3)));

    if (press == Press::Click) {
        m_driver.click("wyslij_bt");
    } else {
        QCOMPARE(QApplication::focusWidget(), m_driver.field<QWidget>("drukuj_bt"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), m_driver.field<QWidget>("wyslij_bt"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    const support::ToolStart start = m_xdgEmail->started();
    qputenv("LC_ALL", originalLanguage);
    if (originalLanguage.isNull())
        qunsetenv("LC_ALL");
    const QString attachment = QDir::current().absoluteFilePath(support::lastMailedPdf());
    QVERIFY2(isSampleOrdersPdfName(attachment), qPrintable(attachment));
    QCOMPARE(start.arguments, (QStringList{"--utf8", "--subject", QString::fromUtf8("Zamówienie"), "--attach",
                                           attachment, QString::fromUtf8(settings::order_contact_address)}));
    QCOMPARE(start.standardInput, QStringLiteral("/dev/null"));
    QCOMPARE(start.sessionId, start.processId);
    QVERIFY(start.sessionId != ::getsid(0));
    QVERIFY(support::fileBytes(attachment).startsWith("%PDF-"));
    // Time for the stand-in to end: a mail program that opened is no news.
    QTest::qWait(200);
    QCOMPARE(m_messages.texts(), QStringList());
    CHECKED(m_driver.verifyStillOnTheFax());
    QVERIFY(!QFile::exists(QStringLiteral("bad")));
}

void TestFaxByMail::noMailProgram_data()
{
    QTest::addColumn<MailProgram>("mailProgram");
    QTest::addColumn<int>("exitStatus");
    QTest::newRow("no xdg-email") << MailProgram::Missing << 0;
    QTest::newRow("xdg-email cannot start") << MailProgram::CannotStart << 0;
    QTest::newRow("xdg-email finds no mail program") << MailProgram::Failing << 3;
    QTest::newRow("the mail program fails") << MailProgram::Failing << 4;
}

// The PDF is written all the same, and the user is told where it lies to attach it by hand,
// also when xdg-email reports its failure only once it has ended.
void TestFaxByMail::noMailProgram()
{
    QFETCH(MailProgram, mailProgram);
    QFETCH(int, exitStatus);
    QVERIFY(m_driver.orderToFax(summaryOf(3)));
    const QMap<QString, QByteArray> before = workingFiles();
    switch (mailProgram) {
    case MailProgram::Missing:
        m_xdgEmail->missing();
        break;
    case MailProgram::CannotStart:
        m_xdgEmail->cannotStart();
        break;
    case MailProgram::Failing:
        m_xdgEmail->exitWith(exitStatus);
        break;
    }

    m_driver.click("wyslij_bt");
    const QString attachment = QDir::current().absoluteFilePath(support::lastMailedPdf());
    QVERIFY2(isSampleOrdersPdfName(attachment), qPrintable(attachment));
    QTRY_COMPARE(m_messages.texts(), QStringList{support::noMailProgramMessage(attachment)});
    QVERIFY(support::fileBytes(attachment).startsWith("%PDF-"));
    for (const QString& path : otherWorkingFiles)
        QVERIFY2(support::fileBytes(path) == before[path], qPrintable(path));
    CHECKED(m_driver.verifyStillOnTheFax());

    // Once there is a mail program, the same button hands the fax to it, in a PDF of its own;
    // the one the user was told of stays.
    m_messages.clear();
    m_xdgEmail->forget();
    m_xdgEmail->exitWith(0);
    m_driver.click("wyslij_bt");
    const QString second = m_xdgEmail->arguments().value(4);
    QVERIFY2(isSampleOrdersPdfName(second) && second != attachment, qPrintable(second));
    QVERIFY(support::fileBytes(attachment).startsWith("%PDF-"));
    QTest::qWait(200);
    QCOMPARE(m_messages.texts(), QStringList());
}

void TestFaxByMail::pdfCannotBeWritten_data()
{
    QTest::addColumn<PdfFault>("fault");
    QTest::newRow("no scratch space for the print job") << PdfFault::NoScratchSpace;
    QTest::newRow("working folder read-only") << PdfFault::FolderReadOnly;
}

// Nothing is handed to the desktop, and nothing written before is lost: the PDF of an earlier
// sending stays as it was.
void TestFaxByMail::pdfCannotBeWritten()
{
    QFETCH(PdfFault, fault);
    QVERIFY(m_driver.orderToFax(summaryOf(3)));
    m_driver.click("wyslij_bt");
    QVERIFY(!m_xdgEmail->arguments().isEmpty());
    m_xdgEmail->forget();

    const QByteArray scratchSpace = qgetenv("TMPDIR");
    const QFile::Permissions folderRights = QFile::permissions(QStringLiteral("temp"));
    switch (fault) {
    case PdfFault::NoScratchSpace:
        qputenv("TMPDIR", QFile::encodeName(QDir::current().absoluteFilePath(QStringLiteral("no-such-folder"))));
        break;
    case PdfFault::FolderReadOnly:
        QVERIFY(QFile::setPermissions(QStringLiteral("temp"), QFile::ReadOwner | QFile::ExeOwner));
        if (::access("temp", W_OK) == 0) {
            QFile::setPermissions(QStringLiteral("temp"), folderRights);
            QSKIP("this user may write into read-only folders");
        }
        break;
    }
    const QMap<QString, QByteArray> before = workingFiles();
    const QStringList inTempBefore =
        QDir(QStringLiteral("temp")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

    m_driver.click("wyslij_bt");
    qputenv("TMPDIR", scratchSpace);
    if (scratchSpace.isNull())
        qunsetenv("TMPDIR");
    QFile::setPermissions(QStringLiteral("temp"), folderRights);

    QCOMPARE(m_messages.texts().size(), 1);
    const QString told = m_messages.texts().constFirst();
    const QString prefix = QStringLiteral("Cannot create file temp/");
    QVERIFY2(told.startsWith(prefix) && isSampleOrdersPdfName(told.mid(prefix.size())), qPrintable(told));
    QCOMPARE(m_xdgEmail->arguments(300), QStringList());
    QCOMPARE(workingFiles(), before);
    QCOMPARE(QDir(QStringLiteral("temp")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             inTempBefore);
    CHECKED(m_driver.verifyStillOnTheFax());
}

void TestFaxByMail::pdfNamedForItsOrder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("expected");
    // clang-format off
    QTest::newRow("Polish letters") << "" << QString::fromUtf8("Chłodnie Łódź sp. z o.o.")
                                    << "Zamowienie-Chlodnie-Lodz-sp-z-o-o-2026-12-17-0905.pdf";
    QTest::newRow("quotes, commas and slashes")
        << "" << QString::fromUtf8("\"Śnieżka\", Kraków/Nowa Huta \\ 'x'") << "Zamowienie-Sniezka-Krakow-Nowa-Huta-x-2026-12-17-0905.pdf";
    QTest::newRow("a way out of the folder") << "" << "../../etc/passwd" << "Zamowienie-etc-passwd-2026-12-17-0905.pdf";
    QTest::newRow("shell characters") << "" << "$(rm -rf ~); `id` | * ?" << "Zamowienie-rm-rf-id-2026-12-17-0905.pdf";
    QTest::newRow("no company: the name") << QString::fromUtf8("Żaneta Ćwik") << "  " << "Zamowienie-Zaneta-Cwik-2026-12-17-0905.pdf";
    QTest::newRow("nothing that makes a name") << QString::fromUtf8("Ω") << QString::fromUtf8("–") << "Zamowienie-2026-12-17-0905.pdf";
    QTest::newRow("a long company")
        << "" << QString(QStringLiteral("Przedsiebiorstwo ")).repeated(5)
        << "Zamowienie-Przedsiebiorstwo-Przedsiebiorstwo-Przeds-2026-12-17-0905.pdf";
    // clang-format on
}

// The PDF's name tells the recipient whose order of when it is, in ASCII letters, digits,
// dashes and the dot alone, whatever the company is called.
void TestFaxByMail::pdfNamedForItsOrder()
{
    QFETCH(QString, name);
    QFETCH(QString, company);
    QFETCH(QString, expected);
    orders::CustomerDetails customer;
    customer.name = name;
    customer.company = company;
    const QDateTime orderedAt(QDate(2026, 12, 17), QTime(9, 5, 41));
    QCOMPARE(fax::mailedFaxFileName(customer, orderedAt), expected);
}

// Two orders sent one after the other: two PDFs, each with its own name and bytes, so that a
// mail program that reads the first attachment late still sends the first order's fax. A name
// already taken, by a file or a folder, gives the next free one; mailed faxes older than 30 days
// go, younger ones stay.
void TestFaxByMail::eachSendingHasAPdfOfItsOwn()
{
    const QString oldFax = QStringLiteral("temp/Zamowienie-Bardzo-stara-2026-01-01-0800.pdf");
    const QString recentFax = QStringLiteral("temp/Zamowienie-Niedawna-2026-01-01-0800.pdf");
    for (const auto& [path, age] : {std::pair{oldFax, 31}, std::pair{recentFax, 29}}) {
        QVERIFY(support::writeBytes(path, "%PDF-1.4\n%%EOF\n"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addDays(-age), QFileDevice::FileModificationTime));
    }

    QVERIFY(m_driver.orderToFax(summaryOf(3)));
    m_driver.click("wyslij_bt");
    const QString first = m_xdgEmail->arguments().value(4);
    m_xdgEmail->forget();
    QVERIFY(m_driver.order(summaryOf(5)));
    m_driver.click("dalej_bt");
    m_driver.field<QLineEdit>("firma")->setText(QStringLiteral("Stara firma"));
    m_driver.click("dalej_bt");
    m_driver.click("dalej_bt");
    m_driver.click("wyslij_bt");
    const QString second = m_xdgEmail->arguments().value(4);

    QVERIFY2(isSampleOrdersPdfName(first), qPrintable(first));
    QVERIFY2(QFileInfo(second).fileName().startsWith(QStringLiteral("Zamowienie-Stara-firma-")), qPrintable(second));
    QVERIFY(first != second);
    const QByteArray firstBytes = support::fileBytes(first);
    const QByteArray secondBytes = support::fileBytes(second);
    QVERIFY(firstBytes.startsWith("%PDF-") && secondBytes.startsWith("%PDF-"));
    QVERIFY(firstBytes != secondBytes);
    QCOMPARE(pdf::pageText(first, 1).count(QStringLiteral("Pozycja")), 3);
    QCOMPARE(pdf::pageText(second, 1).count(QStringLiteral("Pozycja")), 5);
    QVERIFY(!QFile::exists(oldFax));
    QVERIFY(QFile::exists(recentFax));
    QCOMPARE(m_messages.texts(), QStringList());

    const QString taken = QStringLiteral("Zamowienie-Stara-firma-2026-01-01-0800");
    QVERIFY(QDir().mkpath(QStringLiteral("temp/%1.pdf").arg(taken)));
    QVERIFY(support::writeBytes(QStringLiteral("temp/%1-2.pdf").arg(taken), "%PDF-1.4\n%%EOF\n"));
    QCOMPARE(fax::freeMailedFaxPath(QDir(QStringLiteral("temp")), taken + QStringLiteral(".pdf")),
             QStringLiteral("temp/%1-3.pdf").arg(taken));
}

QTEST_MAIN(TestFaxByMail)
#include "test_fax_by_mail.moc"
