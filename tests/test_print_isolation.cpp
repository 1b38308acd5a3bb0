// The printing tests leave the machine's printers alone. A print server stands for the
// machine's, with a default printer named in every way a user's set-up names one (CUPS_SERVER,
// PRINTER, LPDEST, ~/.cups/client.conf and lpoptions); each printing test runs in that
// environment and must pass, and afterwards that server must have taken no job. Nor can another
// user of the machine reach a test's print server, whose queues write files as its user.
#include "support/file_bytes.h"
#include "support/print_server.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <unistd.h>

namespace {

const QString machinePrinter = QStringLiteral("Biuro");

} // namespace

class TestPrintIsolation : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void printTestLeavesTheMachinesPrinterAlone_data();
    void printTestLeavesTheMachinesPrinterAlone();
    void anotherUserCannotAddAQueue();

private:
    QProcessEnvironment machineEnvironment(const QString& home) const;

    support::PrintServer m_machine;
};

void TestPrintIsolation::initTestCase()
{
    QString whyNot = m_machine.start();
    if (whyNot.isEmpty())
        whyNot = m_machine.addQueue(machinePrinter, true);
    QVERIFY2(whyNot.isEmpty(), qPrintable(whyNot));
}

QProcessEnvironment TestPrintIsolation::machineEnvironment(const QString& home) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("CUPS_SERVER"), m_machine.address());
    environment.insert(QStringLiteral("PRINTER"), machinePrinter);
    environment.insert(QStringLiteral("LPDEST"), machinePrinter);
    // In a checked build each printing test runs under the leak checker on its own; here only
    // the print jobs count, and memory that a library keeps until exit in this set-up does not.
    if (environment.contains(QStringLiteral("ASAN_OPTIONS")))
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
    return environment;
}

void TestPrintIsolation::printTestLeavesTheMachinesPrinterAlone_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("test_printing") << QStringLiteral("test_printing");
    QTest::newRow("test_fax_cups") << QStringLiteral("test_fax_cups");
    QTest::newRow("test_fax") << QStringLiteral("test_fax");
}

void TestPrintIsolation::printTestLeavesTheMachinesPrinterAlone()
{
    QFETCH(QString, program);
    const QDir folder(QDir::current().absoluteFilePath(program));
    QVERIFY(QDir(folder.path()).removeRecursively() && folder.mkpath(QStringLiteral("home/.cups")));
    const QByteArray userSetUp = QStringLiteral("Default %1\n").arg(machinePrinter).toLatin1();
    QVERIFY(support::writeBytes(folder.filePath(QStringLiteral("home/.cups/lpoptions")), userSetUp));
    QVERIFY(support::writeBytes(folder.filePath(QStringLiteral("home/.cups/client.conf")),
                                QStringLiteral("ServerName %1\n").arg(m_machine.address()).toLatin1()));

    QProcess test;
    test.setProcessEnvironment(machineEnvironment(folder.filePath(QStringLiteral("home"))));
    test.setWorkingDirectory(folder.path());
    test.setProcessChannelMode(QProcess::MergedChannels);
    test.start(QCoreApplication::applicationDirPath() + QLatin1Char('/') + program, QStringList());
    QVERIFY(test.waitForFinished(300000));
    const QByteArray said = test.readAll();
    QVERIFY2(test.exitStatus() == QProcess::NormalExit && test.exitCode() == 0, said.right(4000).constData());

    QCOMPARE(m_machine.jobs().size(), 0);
    QVERIFY(!QFile::exists(m_machine.output(machinePrinter)));
}

// A user who is not the test's asks the server for a queue that would write into a file of
// theirs; the server must not have one afterwards.
void TestPrintIsolation::anotherUserCannotAddAQueue()
{
    if (::geteuid() != 0)
        QSKIP("only root can act as another user");
    const QString intruderQueue = QStringLiteral("Obcy");
    QProcess intruder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CUPS_SERVER"), m_machine.address());
    intruder.setProcessEnvironment(environment);
    intruder.setProcessChannelMode(QProcess::MergedChannels);
    intruder.start(QStringLiteral("setpriv"),
                   {"--reuid=nobody", "--regid=nogroup", "--clear-groups", "/usr/sbin/lpadmin", "-p", intruderQueue,
                    "-v", "file:///dev/null", "-E"});
    QVERIFY(intruder.waitForFinished(30000));
    const QByteArray said = intruder.readAll();
    QVERIFY2(intruder.exitStatus() == QProcess::NormalExit && intruder.exitCode() != 0, said.constData());

    QProcess listing;
    listing.setProcessEnvironment(environment);
    listing.start(QStringLiteral("lpstat"), {QStringLiteral("-v")});
    QVERIFY(listing.waitForFinished(30000));
    const QByteArray queues = listing.readAllStandardOutput();
    QVERIFY2(queues.contains(machinePrinter.toLatin1()), queues.constData());
    QVERIFY2(!queues.contains(intruderQueue.toLatin1()), queues.constData());
}

QTEST_GUILESS_MAIN(TestPrintIsolation)
#include "test_print_isolation.moc"
