// Skarvel started twice, as two processes of the built program: in one working folder the
// second start hands over to the running copy and ends at once without touching a file there;
// in another folder it runs beside it. A copy killed outright does not stop the next start.
// The copies run in folders of the scratch folder and meet in the test's runtime folder.
#include "support/file_bytes.h"
#include "support/program_copy.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QMap>
#include <QTest>

#include <signal.h>
#include <sys/stat.h>

using support::ProgramCopy;

namespace {

const QString program = QStringLiteral(SKARVEL_PROGRAM);
// A copy that starts on a busy machine, in a checked build, answers within this.
constexpr int startMilliseconds = 30000;
// A second start waits a few seconds at most for the running copy's answer.
constexpr int secondStartMilliseconds = 10000;

QString runtimeFolder()
{
    return qEnvironmentVariable("XDG_RUNTIME_DIR");
}

QString workingFolder(const QString& name)
{
    return QDir::current().filePath(QStringLiteral("folders/") + name);
}

// Every file under the working folders, with its bytes.
QMap<QString, QByteArray> workingFiles()
{
    const QDir folders(QDir::current().filePath(QStringLiteral("folders")));
    QMap<QString, QByteArray> files;
    QDirIterator file(folders.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (file.hasNext()) {
        const QString path = file.next();
        files.insert(folders.relativeFilePath(path), support::fileBytes(path));
    }
    return files;
}

QStringList runtimeEntries()
{
    return QDir(runtimeFolder()).entryList(QDir::Files | QDir::System | QDir::Hidden);
}

// One socket for each copy that listens, or was killed while it listened.
QStringList sockets()
{
    QStringList found;
    for (const QString& name : runtimeEntries()) {
        const QString path = QDir(runtimeFolder()).filePath(name);
        struct stat status {};
        if (::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISSOCK(status.st_mode))
            found << path;
    }
    return found;
}

// Asks the copy at the socket to show its window, with the request a second start sends; true
// once it has answered. A copy still starting, or one that took the place of a killed copy
// whose socket is still there, is waited for.
bool answersAt(const QString& socket)
{
    const QDeadlineTimer deadline(startMilliseconds);
    while (!deadline.hasExpired()) {
        QLocalSocket connection;
        connection.connectToServer(socket);
        if (connection.waitForConnected(1000)) {
            connection.write("front\n");
            while (!connection.canReadLine() && connection.waitForReadyRead(int(deadline.remainingTime()))) {
            }
            return connection.readLine() == "shown\n";
        }
        QTest::qWait(100);
    }
    return false;
}

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT

private slots:
    void init();
    void secondStart_data();
    void secondStart();
    void killedCopyDoesNotBlock();
};

// An empty runtime folder, and two working folders with an order's files in progress.
void TestSingleInstance::init()
{
    QVERIFY(QDir(runtimeFolder()).removeRecursively());
    QVERIFY(QDir().mkpath(runtimeFolder()));
    QVERIFY(QFile::setPermissions(runtimeFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    for (const char* name : {"a", "b"}) {
        const QString folder = workingFolder(QString::fromLatin1(name));
        QVERIFY(QDir(folder).removeRecursively());
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/temp")));
        QVERIFY(support::writeBytes(folder + QStringLiteral("/temp/zamowienie.dat"), "Ilo\xb6\xe6 kompresor\xf3w\r\n"));
        QVERIFY(support::writeBytes(folder + QStringLiteral("/temp/dane.dat"), QByteArray("Klient ") + name + "\r\n"));
    }
}

void TestSingleInstance::secondStart_data()
{
    QTest::addColumn<QString>("secondFolder");
    QTest::addColumn<bool>("handsOver");
    QTest::newRow("same folder: hands over") << QStringLiteral("a") << true;
    QTest::newRow("another folder: runs beside") << QStringLiteral("b") << false;
}

void TestSingleInstance::secondStart()
{
    QFETCH(QString, secondFolder);
    QFETCH(bool, handsOver);
    ProgramCopy first(program, workingFolder(QStringLiteral("a")));
    QTRY_COMPARE_WITH_TIMEOUT(sockets().size(), 1, startMilliseconds);
    QVERIFY(answersAt(sockets().first()));
    const QMap<QString, QByteArray> filesBefore = workingFiles();

    QElapsedTimer timer;
    timer.start();
    ProgramCopy second(program, workingFolder(secondFolder));
    if (handsOver) {
        QCOMPARE(second.exitCodeWithin(secondStartMilliseconds), 0);
        qInfo("the second start ended after %lld ms", timer.elapsed());
        QCOMPARE(sockets().size(), 1);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(sockets().size(), 2, startMilliseconds);
        QVERIFY(second.isRunning());
    }
    QVERIFY(first.isRunning());
    QCOMPARE(workingFiles(), filesBefore);
}

// The killed copy leaves its lock file and its socket behind; the next start takes the folder
// over and answers later starts itself.
void TestSingleInstance::killedCopyDoesNotBlock()
{
    {
        ProgramCopy killed(program, workingFolder(QStringLiteral("a")));
        QTRY_COMPARE_WITH_TIMEOUT(sockets().size(), 1, startMilliseconds);
        QVERIFY(answersAt(sockets().first()));
        killed.sendSignal(SIGKILL);
        QCOMPARE(killed.exitCodeWithin(startMilliseconds), -1);
        QVERIFY(!killed.isRunning());
    }
    QCOMPARE(sockets().size(), 1);
    QVERIFY2(runtimeEntries().size() == 2, qPrintable(runtimeEntries().join(u' ')));

    ProgramCopy next(program, workingFolder(QStringLiteral("a")));
    QVERIFY(answersAt(sockets().first()));
    QVERIFY(next.isRunning());
    ProgramCopy second(program, workingFolder(QStringLiteral("a")));
    QCOMPARE(second.exitCodeWithin(secondStartMilliseconds), 0);
    QVERIFY(next.isRunning());
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "test_single_instance.moc"
