// Skarvel started a second time in the same working folder, on a desktop with a window manager
// (run by tests/desktop/with-window-manager.sh): the running copy's window in use comes back
// from being minimised or from behind another program and is the active window, and a running
// copy that does not answer is reported in a message box. Both copies are processes of the
// built program. Screenshots are left in the scratch folder's `screenshots`.
#include "support/desktop_session.h"
#include "support/program_copy.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <signal.h>

using support::ProgramCopy;
using support::saveScreenshot;
using support::xdotool;
using support::xdotoolLines;

namespace {

const QString program = QStringLiteral(SKARVEL_PROGRAM);
// A copy that starts on a busy machine shows its window within this.
constexpr int startMilliseconds = 30000;
// A second start waits a few seconds at most for the running copy's answer.
constexpr int secondStartMilliseconds = 10000;

// The window of the process that the X server shows with this title, once it shows one; empty
// if none comes in time.
QString shownWindow(qint64 pid, const QString& title, int milliseconds = startMilliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired()) {
        const QStringList windows = xdotoolLines(
            {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
             QStringLiteral("--pid"), QString::number(pid), QStringLiteral("--name"), QStringLiteral(".*")});
        for (const QString& window : windows) {
            if (xdotoolLines({QStringLiteral("getwindowname"), window}).value(0) == title)
                return window;
        }
        QTest::qWait(100);
    }
    return {};
}

QString activeWindow()
{
    return xdotoolLines({QStringLiteral("getactivewindow")}).value(0);
}

bool isMapped(const QString& window)
{
    QProcess process;
    process.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
    process.waitForFinished();
    return process.readAllStandardOutput().contains("Map State: IsViewable");
}

} // namespace

class TestSecondStart : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void runningCopyComesForward_data();
    void runningCopyComesForward();
    void unansweredStartIsReported();
};

void TestSecondStart::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName() == QStringLiteral("xcb"), "needs an X server with a window manager");
    QVERIFY(QDir().mkpath(QStringLiteral("temp")));
}

void TestSecondStart::runningCopyComesForward_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("windowInUse");
    QTest::addColumn<bool>("minimised");
    const QString configurationWindow = QStringLiteral("Skarvel ");
    // The start window's focus is on "Agregat skraplający do klimatyzacji"; "Zamów..." is the
    // first item of the menu "Plik".
    QTest::newRow("start window, minimised") << QStringList() << QStringLiteral("Skarvel") << true;
    QTest::newRow("configuration window, minimised")
        << QStringList{QStringLiteral("Return")} << configurationWindow << true;
    QTest::newRow("order wizard, behind another program")
        << QStringList{QStringLiteral("Return"), QStringLiteral("alt+p"), QStringLiteral("Return")}
        << QString::fromUtf8("Zamówienie") << false;
    QTest::newRow("order history, behind another program")
        << QStringList{QStringLiteral("Return"), QStringLiteral("ctrl+h")} << QString::fromUtf8("Historia zamówień")
        << false;
}

void TestSecondStart::runningCopyComesForward()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, windowInUse);
    QFETCH(bool, minimised);
    ProgramCopy first(program, QDir::currentPath());
    QVERIFY(!shownWindow(first.pid(), QStringLiteral("Skarvel")).isEmpty());
    for (const QString& key : keys) {
        QVERIFY(xdotool({QStringLiteral("key"), key}));
        QTest::qWait(700);
    }
    const QString window = shownWindow(first.pid(), windowInUse);
    QVERIFY(!window.isEmpty());

    QWidget anotherProgram;
    if (minimised) {
        QVERIFY(xdotool({QStringLiteral("windowminimize"), QStringLiteral("--sync"), window}));
        QVERIFY(!isMapped(window));
    } else {
        anotherProgram.setWindowTitle(QStringLiteral("Inny program"));
        anotherProgram.resize(900, 700);
        anotherProgram.show();
        QVERIFY(QTest::qWaitForWindowExposed(&anotherProgram));
        // The user clicks into it, away from the wizard, which stays above it.
        const QPoint corner = anotherProgram.mapToGlobal(QPoint(20, anotherProgram.height() - 20));
        QVERIFY(xdotool({QStringLiteral("mousemove"), QString::number(corner.x()), QString::number(corner.y()),
                         QStringLiteral("click"), QStringLiteral("1")}));
        const QString other = QString::number(anotherProgram.winId());
        QTRY_COMPARE(activeWindow(), other);
        QVERIFY(isMapped(window));
    }
    saveScreenshot(QStringLiteral("second-start-%1-before").arg(QString::fromLatin1(QTest::currentDataTag())));

    ProgramCopy second(program, QDir::currentPath());
    QCOMPARE(second.exitCodeWithin(secondStartMilliseconds), 0);
    QTRY_COMPARE(activeWindow(), window);
    QVERIFY(isMapped(window));
    QVERIFY(first.isRunning());
    saveScreenshot(QStringLiteral("second-start-%1-after").arg(QString::fromLatin1(QTest::currentDataTag())));
}

// The running copy is stopped, as a hung program is: the second start waits a few seconds,
// says so in a message box captioned "Skarvel" and, once the user has read it, ends with a
// failure status.
void TestSecondStart::unansweredStartIsReported()
{
    ProgramCopy first(program, QDir::currentPath());
    QVERIFY(!shownWindow(first.pid(), QStringLiteral("Skarvel")).isEmpty());
    first.sendSignal(SIGSTOP);

    ProgramCopy second(program, QDir::currentPath());
    const QString box = shownWindow(second.pid(), QStringLiteral("Skarvel"));
    QVERIFY(!box.isEmpty());
    saveScreenshot(QStringLiteral("second-start-unanswered"));
    QVERIFY(xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), box}));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    QCOMPARE(second.exitCodeWithin(secondStartMilliseconds), 1);
    first.sendSignal(SIGCONT);
    QVERIFY(first.isRunning());
}

QTEST_MAIN(TestSecondStart)
#include "test_second_start.moc"
