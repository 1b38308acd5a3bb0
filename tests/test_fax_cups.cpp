// The fax printed through a real CUPS queue: a print server of the test's own with one queue,
// its default, that keeps each job's PDF. The real print dialog picks the queue; the job, its
// title and its text are read back from the server and the PDF.
#include "pdf_reader.h"
#include "support/checked.h"
#include "support/message_capture.h"
#include "support/print_dialog.h"
#include "support/print_server.h"
#include "support/wizard_driver.h"

#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>

#include <optional>

namespace {

const QString queue = QStringLiteral("Faks");

const QStringList summary = {"", "Przeznaczenie agregatu:                 Chiller",
                             "Ilość kompresorów:                      2", "", " Cena orientacyjna (netto): 9032 zł"};

} // namespace

class TestFaxCups : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void printDialogAnswer_data();
    void printDialogAnswer();

private:
    support::WizardDriver m_driver;
    support::PrintServer m_server;
    support::MessageCapture m_messages;
};

void TestFaxCups::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("Skarvel"));
    QString whyNot = m_server.start();
    if (whyNot.isEmpty())
        whyNot = m_server.addQueue(queue, true);
    QVERIFY2(whyNot.isEmpty(), qPrintable(whyNot));
    m_server.useInThisProcess();
    QVERIFY(m_driver.start());
}

void TestFaxCups::init()
{
    m_messages.clear();
    QVERIFY(m_driver.reset());
    QVERIFY(m_driver.order(summary));
    m_driver.click("dalej_bt");
    m_driver.field<QLineEdit>("nazwisko")->setText(QStringLiteral("Jan Kowalski"));
    m_driver.field<QLineEdit>("firma")->setText(QStringLiteral("Firma Testowa"));
    m_driver.field<QLineEdit>("telefon")->setText(QStringLiteral("(0-22) 123 45 67"));
    m_driver.click("dalej_bt");
    m_driver.click("dalej_bt");
    QCOMPARE(int(m_driver.wizard()->wizardStep()), 3);
}

void TestFaxCups::cleanup()
{
    QVERIFY(m_driver.finish());
}

void TestFaxCups::cleanupTestCase()
{
    m_server.stop();
}

void TestFaxCups::printDialogAnswer_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("cancelled") << false;
    QTest::newRow("confirmed") << true;
}

void TestFaxCups::printDialogAnswer()
{
    QFETCH(bool, confirmed);
    const qsizetype jobsBefore = m_server.jobs().size();
    QFile::remove(m_server.output(queue));

    QString chosenPrinter;
    support::whenPrintDialogOpens(this, [&](QPrintDialog* dialog) {
        if (dialog->objectName() != QStringLiteral("PrintDialog1") || dialog->parentWidget() != m_driver.wizard()) {
            dialog->reject();
            return;
        }
        chosenPrinter = dialog->printer()->printerName();
        if (confirmed)
            dialog->accept();
        else
            dialog->reject();
    });
    m_driver.click("drukuj_bt");

    QCOMPARE(chosenPrinter, queue);
    QCOMPARE(m_messages.texts(), QStringList());
    CHECKED(m_driver.verifyStillOnTheFax());
    // The job has been handed to the server by the time the click returns.
    if (!confirmed) {
        QCOMPARE(m_server.jobs().size(), jobsBefore);
        return;
    }

    // One job, titled without the letter ó. The server may list a job before it has all its
    // attributes, so one complete answer is awaited and kept. The filters run as separate
    // processes, which on a loaded machine can take minutes.
    std::optional<support::PrintJob> printedJob;
    const auto awaitPrintedJob = [&] {
        if (!printedJob) {
            const QList<support::PrintJob> jobs = m_server.jobs();
            if (jobs.size() == jobsBefore + 1 && jobs.last().state == "completed" && !jobs.last().name.isEmpty())
                printedJob = jobs.last();
        }
        return printedJob.has_value();
    };
    QTRY_VERIFY2_WITH_TIMEOUT(awaitPrintedJob(), qPrintable(m_server.log()), 180000);
    QCOMPARE(printedJob->name, QStringLiteral("Zamowienie"));
    QCOMPARE(printedJob->queue, queue);

    const QString pdfFile = m_server.output(queue);
    QCOMPARE(pdf::pageCount(pdfFile), 1);
    QCOMPARE(pdf::info(pdfFile, QStringLiteral("Title")), QStringLiteral("Zamowienie"));
    const QString printed = pdf::pageText(pdfFile, 1).simplified();
    for (const char* text :
         {"Fax", "DO:", "OD:", "Jan Kowalski", "Firma Testowa", "Przeznaczenie agregatu: Chiller",
          "Ilość kompresorów: 2", "Cena orientacyjna (netto): 9032 zł", "Uwagi:", "Data: Podpis zleceniodawcy:"})
        QVERIFY2(printed.contains(QString::fromUtf8(text)), text);
}

QTEST_MAIN(TestFaxCups)
#include "test_fax_cups.moc"
