// The fax printed through a real CUPS queue: a private cupsd of the test's own (its own
// folders, port and configuration) with a queue backed by cups-pdf, which turns the job
// into a PDF. The real print dialog picks the queue; the job, its title and its text are
// read back from the server and the PDF.
#include "pdf_reader.h"
#include "platform/messages.h"
#include "wizard_driver.h"

#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>

#include <optional>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Job {
    QString name;
    QString state;
};

// A CUPS server for this test only. cups-pdf reads the configuration of a queue from a file
// named after it in /etc/cups, the one path of the server that is not the test's own.
class CupsServer {
public:
    ~CupsServer() { stop(); }

    // An empty result means the server runs with the queue as its default; otherwise the reason why not.
    QString start()
    {
        if (::geteuid() != 0)
            return QStringLiteral("cupsd and cups-pdf's queue configuration need root");
        for (const char* file : {"/usr/sbin/cupsd", "/usr/sbin/lpadmin", "/usr/bin/ipptool", backend, ppd}) {
            if (!QFile::exists(QString::fromLatin1(file)))
                return QStringLiteral("%1 is missing (cups, cups-client, cups-ipp-utils, printer-driver-cups-pdf)").arg(file);
        }
        // Filters run as the user lp and must reach the spool below /tmp.
        if (!m_dir.isValid() || !QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                                        | QFile::ReadGroup | QFile::ExeGroup
                                                                        | QFile::ReadOther | QFile::ExeOther))
            return QStringLiteral("no folder for the server");
        for (const char* folder : {"conf", "spool", "cache", "state", "log", "tmp", "out", "pdfspool"})
            QDir(m_dir.path()).mkdir(QString::fromLatin1(folder));
        ::chmod(QFile::encodeName(path("tmp")).constData(), 01777);
        m_port = freePort();
        m_queue = QStringLiteral("skarvel_fax_%1").arg(QCoreApplication::applicationPid());
        m_pdfConfiguration = QStringLiteral("/etc/cups/cups-pdf-%1.conf").arg(m_queue);
        if (!write(path("conf/cupsd.conf"), serverConfiguration()) || !write(path("conf/cups-files.conf"), filesConfiguration())
            || !write(path("jobs.test"), jobsRequest) || !write(m_pdfConfiguration, pdfConfiguration()))
            return QStringLiteral("cannot write the server's configuration");

        m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
        m_cupsd.start(QStringLiteral("/usr/sbin/cupsd"), {"-f", "-c", path("conf/cupsd.conf"), "-s", path("conf/cups-files.conf")});
        if (!m_cupsd.waitForStarted() || !waitForPort())
            return QStringLiteral("cupsd did not start: %1").arg(QString::fromLocal8Bit(m_cupsd.readAll()));
        qputenv("CUPS_SERVER", server().toLatin1());
        const QString added = run("/usr/sbin/lpadmin", {"-p", m_queue, "-v", "cups-pdf:/" + m_queue, "-P", ppd, "-E",
                                                        "-o", "pdftops-renderer-default=pdftocairo"});
        if (!added.isNull())
            return QStringLiteral("lpadmin could not add the queue: %1").arg(added);
        if (const QString madeDefault = run("/usr/sbin/lpadmin", {"-d", m_queue}); !madeDefault.isNull())
            return QStringLiteral("lpadmin could not make the queue the default: %1").arg(madeDefault);
        return QString();
    }

    void stop()
    {
        if (m_cupsd.state() != QProcess::NotRunning) {
            m_cupsd.terminate();
            if (!m_cupsd.waitForFinished(10000))
                m_cupsd.kill();
            m_cupsd.waitForFinished();
        }
        if (!m_pdfConfiguration.isEmpty())
            QFile::remove(m_pdfConfiguration);
    }

    QString queue() const { return m_queue; }

    // Every job the queue received, oldest first.
    QList<Job> jobs() const
    {
        QProcess ipptool;
        ipptool.start(QStringLiteral("/usr/bin/ipptool"),
                      {"-t", QStringLiteral("ipp://%1/printers/%2").arg(server(), m_queue), path("jobs.test")});
        ipptool.waitForFinished(30000);
        // Each job's attributes in turn; a name or state seen twice begins the next job.
        QList<Job> result;
        static const QRegularExpression attribute(QStringLiteral("^\\s*job-(name|state) \\(\\w+\\) = (.*)$"),
                                                  QRegularExpression::MultilineOption);
        for (auto match = attribute.globalMatch(QString::fromUtf8(ipptool.readAllStandardOutput())); match.hasNext();) {
            const QRegularExpressionMatch m = match.next();
            QString Job::*field = m.captured(1) == QStringLiteral("name") ? &Job::name : &Job::state;
            if (result.isEmpty() || !(result.last().*field).isNull())
                result.append(Job{});
            result.last().*field = m.captured(2);
        }
        return result;
    }

    // The PDF files that cups-pdf made.
    QStringList output() const
    {
        return QDir(path("out")).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    }

    QString path(const QString& name) const { return m_dir.filePath(name); }

    QString log() const
    {
        QFile file(path("log/error_log"));
        return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll().right(4000)) : QString();
    }

private:
    static constexpr const char* backend = "/usr/lib/cups/backend/cups-pdf";
    static constexpr const char* ppd = "/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd";
    static constexpr const char* jobsRequest = R"({
  NAME "Jobs of the queue"
  OPERATION Get-Jobs
  GROUP operation-attributes-tag
  ATTR charset attributes-charset utf-8
  ATTR naturalLanguage attributes-natural-language en
  ATTR uri printer-uri $uri
  ATTR keyword which-jobs all
  ATTR keyword requested-attributes job-name,job-state
  STATUS successful-ok
  DISPLAY job-name
  DISPLAY job-state
}
)";

    QString server() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }

    QByteArray serverConfiguration() const
    {
        return QStringLiteral("Listen %1\n"
                              "LogLevel debug\n"
                              "Browsing No\n"
                              "WebInterface No\n"
                              "DefaultAuthType None\n"
                              "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                              "<Policy default>\n"
                              "  JobPrivateAccess all\n  JobPrivateValues none\n"
                              "  SubscriptionPrivateAccess all\n  SubscriptionPrivateValues none\n"
                              "  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                              "</Policy>\n")
            .arg(server())
            .toLatin1();
    }

    QByteArray filesConfiguration() const
    {
        return QStringLiteral("ServerRoot %1\nRequestRoot %2\nCacheDir %3\nStateDir %4\nTempDir %5\n"
                              "AccessLog %6/access_log\nErrorLog %6/error_log\nPageLog %6/page_log\n"
                              "Printcap %4/printcap\n")
            .arg(path("conf"), path("spool"), path("cache"), path("state"), path("tmp"), path("log"))
            .toLatin1();
    }

    QByteArray pdfConfiguration() const
    {
        return QStringLiteral("Out %1\nAnonDirName %1\nSpool %2\nLog %3\nLabel 0\nTitlePref 1\n")
            .arg(path("out"), path("pdfspool"), path("log"))
            .toLatin1();
    }

    static bool write(const QString& file, const QByteArray& bytes)
    {
        QFile out(file);
        return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
    }

    static sockaddr_in localAddress(int port)
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(quint16(port));
        return address;
    }

    // A port that nothing listens on, as the system hands one out.
    static int freePort()
    {
        const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = localAddress(0);
        socklen_t length = sizeof address;
        ::bind(probe, reinterpret_cast<sockaddr*>(&address), length);
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(probe);
        return ntohs(address.sin_port);
    }

    bool waitForPort()
    {
        for (int attempt = 0; attempt < 150 && m_cupsd.state() == QProcess::Running; ++attempt) {
            const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
            const sockaddr_in address = localAddress(m_port);
            const bool listening = ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
            ::close(probe);
            if (listening)
                return true;
            QTest::qWait(100);
        }
        return false;
    }

    // A null result on success, otherwise what the tool said.
    static QString run(const char* program, const QStringList& arguments)
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QString::fromLatin1(program), arguments);
        if (!process.waitForFinished(30000))
            return QStringLiteral("timed out");
        const QString said = QString::fromLocal8Bit(process.readAll());
        return process.exitCode() == 0 ? QString() : said + QLatin1Char(' ');
    }

    QTemporaryDir m_dir{QStringLiteral("/tmp/skarvel-cups-XXXXXX")};
    QProcess m_cupsd;
    int m_port = 0;
    QString m_queue;
    QString m_pdfConfiguration;
};

const QStringList summary = {"", "Przeznaczenie agregatu:                 Chiller",
                             "Ilosc kompresorow:                      2", "",
                             " Cena orientacyjna (netto): 9032 zl"};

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
    WizardDriver m_driver;
    CupsServer m_server;
    QStringList m_messages;
};

void TestFaxCups::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("Skarvel"));
    platform::setMessagePresenter([this](QWidget*, const QString&, const QString& text) { m_messages << text; });
    if (const QString whyNot = m_server.start(); !whyNot.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no CUPS server for the test: ") + whyNot));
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
    m_driver.click("dalej_bt");
    m_driver.click("dalej_bt");
    QCOMPARE(int(m_driver.wizard()->wizardStep()), 3);
}

void TestFaxCups::cleanup()
{
    QVERIFY(m_driver.finish());
    QDir(QStringLiteral("temp")).removeRecursively();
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
    const QStringList outputBefore = m_server.output();

    QString chosenPrinter;
    QTimer poll;
    poll.setInterval(20);
    connect(&poll, &QTimer::timeout, this, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll.stop();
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
    poll.start();
    QTimer::singleShot(20000, &poll, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    m_driver.click("drukuj_bt");

    QCOMPARE(chosenPrinter, m_server.queue());
    QCOMPARE(m_messages, QStringList());
    QVERIFY(m_driver.wizard()->isVisible());
    QCOMPARE(int(m_driver.wizard()->wizardStep()), 3);
    if (!confirmed) {
        QTest::qWait(500);
        QCOMPARE(m_server.jobs().size(), jobsBefore);
        return;
    }

    // One job, titled without the letter ó, through the filters to cups-pdf.
    // The server may list a job before it has all its attributes, or answer while it writes its
    // job cache, so one complete answer is awaited and kept.
    std::optional<Job> printedJob;
    const auto awaitPrintedJob = [&] {
        if (!printedJob) {
            const QList<Job> jobs = m_server.jobs();
            if (jobs.size() == jobsBefore + 1 && jobs.last().state == "completed" && !jobs.last().name.isEmpty())
                printedJob = jobs.last();
        }
        return printedJob.has_value();
    };
    QTRY_VERIFY2_WITH_TIMEOUT(awaitPrintedJob(), qPrintable(m_server.log()), 120000);
    QCOMPARE(printedJob->name, QStringLiteral("Zamowienie"));
    QTRY_COMPARE_WITH_TIMEOUT(m_server.output().size(), outputBefore.size() + 1, 30000);
    QVERIFY(m_server.output().contains(QStringLiteral("Zamowienie.pdf")));

    const QString pdfFile = m_server.path(QStringLiteral("out/Zamowienie.pdf"));
    QCOMPARE(pdf::pageCount(pdfFile), 1);
    // The conversions on the way keep the text but not letters beyond ASCII.
    const QString printed = pdf::pageText(pdfFile, 1).simplified();
    for (const char* text : {"Fax", "DO:", "OD:", "Jan Kowalski", "Firma Testowa", "Przeznaczenie agregatu: Chiller",
                             "Cena orientacyjna (netto): 9032 zl", "Uwagi:", "Data: Podpis zleceniodawcy:"})
        QVERIFY2(printed.contains(QString::fromLatin1(text)), text);
    QVERIFY(QFile::remove(pdfFile));
}

QTEST_MAIN(TestFaxCups)
#include "test_fax_cups.moc"
