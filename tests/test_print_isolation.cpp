// The printing tests leave the machine's printers alone. A print server stands for the
// machine's, with a default printer named in every way a user's set-up names one (CUPS_SERVER,
// PRINTER, LPDEST, ~/.cups/client.conf and lpoptions); each printing test runs in that
// environment and must pass, and afterwards that server must have taken no job.
#include "support/file_bytes.h"
#include "support/print_server.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

namespace {

const QString machinePrinter = QStringLiteral("Biuro");

} // namespace

class TestPrintIsolation : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void printTestLeavesTheMachinesPrinterAlone_data();
    void printTestLeavesTheMachinesPrinterAlone();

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

QTEST_GUILESS_MAIN(TestPrintIsolation)
#include "test_print_isolation.moc"
