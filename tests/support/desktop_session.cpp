/*
 * Drives the desktop by running xdotool as a child process and saves pictures of the screen.
 */
#include "support/desktop_session.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTest>

namespace support {

namespace {

bool runXdotool(QProcess& process, const QStringList& arguments)
{
    process.start(QStringLiteral("xdotool"), arguments);
    // A crashed process has no meaningful exit code, so a normal exit is required as well as code
    // 0.
    return process.waitForFinished() && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

bool xdotool(const QStringList& arguments)
{
    QProcess process;
    return runXdotool(process, arguments);
}

QStringList xdotoolLines(const QStringList& arguments)
{
    QProcess process;
    if (!runXdotool(process, arguments))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

void saveScreenshot(const QString& name)
{
    // qWait keeps handling events, so this program's own windows can paint meanwhile; a plain
    // sleep would hold them up.
    QTest::qWait(300);
    QDir().mkpath(QStringLiteral("screenshots"));
    QApplication::primaryScreen()->grabWindow(0).save(QStringLiteral("screenshots/%1.png").arg(name));
}

} // namespace support
