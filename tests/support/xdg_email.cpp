/*
 * Puts a shell script named like the tool into a folder of its own and sets PATH so that the
 * program under test finds it first. When run, the script leaves a record folder with its
 * arguments, standard input and ids, and started() waits for that folder and parses it. The script
 * and PATH are changed by exitWith(), cannotStart() and missing(), while forget() deletes the
 * record so that the next wait sees a new start. PATH belongs to the whole process and is put back
 * by the destructor.
 */
#include "support/xdg_email.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace support {

namespace {

// Closes the quotes around each apostrophe: it's becomes 'it'\''s', one word to the shell.
QString shellQuoted(QString text)
{
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("'\\''")) + QLatin1Char('\'');
}

// An unreadable file gives an empty array, whose split still has one piece, so started() always
// has a last piece to remove.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The paths are made absolute at once, so they hold even if the script runs in another working
// folder.
XdgToolStandIn::XdgToolStandIn(const QString& folder, const QString& tool)
    : m_bin(QDir::current().absoluteFilePath(folder + QStringLiteral("/bin")))
    , m_tool(tool)
    , m_record(QDir::current().absoluteFilePath(folder + QStringLiteral("/started")))
    , m_originalPath(qgetenv("PATH"))
{
    QDir().mkpath(m_bin);
    // A start recorded by an earlier stand-in in the same folder is none of this one's.
    forget();
    exitWith(0);
}

XdgToolStandIn::~XdgToolStandIn()
{
    qputenv("PATH", m_originalPath);
}

void XdgToolStandIn::exitWith(int status)
{
    // The record is made aside and moved into place, so that a test never reads half of it.
    // Fields 1 and 6 of /proc/PID/stat are the process id and its session id.
    writeScript(QStringLiteral("#!/bin/sh\n"
                               "record=%1\n"
                               "rm -rf \"$record.part\" && mkdir \"$record.part\"\n"
                               "printf '%s\\0' \"$@\" > \"$record.part/arguments\"\n"
                               "readlink /proc/$$/fd/0 > \"$record.part/input\"\n"
                               "cut -d' ' -f1,6 /proc/$$/stat > \"$record.part/ids\"\n"
                               "rm -rf \"$record\" && mv \"$record.part\" \"$record\"\n"
                               "exit %2\n")
                    .arg(shellQuoted(m_record))
                    .arg(status));
    // Built from the original PATH each time, so repeated calls don't pile up entries and a call
    // after missing() brings the other folders back.
    qputenv("PATH", QFile::encodeName(m_bin) + ':' + m_originalPath);
}

void XdgToolStandIn::cannotStart()
{
    // The file exists and is executable, so the PATH search finds it, but the kernel cannot run it
    // without its interpreter.
    writeScript(QStringLiteral("#!/nonexistent/sh\nexit 0\n"));
}

void XdgToolStandIn::missing()
{
    QFile::remove(script());
    // With this folder alone on PATH, other programs can't be found by name either, until
    // exitWith() or the destructor.
    qputenv("PATH", QFile::encodeName(m_bin));
}

void XdgToolStandIn::forget()
{
    QDir(m_record).removeRecursively();
}

ToolStart XdgToolStandIn::started(int waitMilliseconds) const
{
    // Waits with the event loop running. The record appears by a rename, so once it exists its
    // files are complete.
    if (!QTest::qWaitFor([this] { return QFileInfo::exists(m_record); }, waitMilliseconds))
        return {};
    ToolStart start;
    for (const QByteArray& argument : fileBytes(m_record + QStringLiteral("/arguments")).split('\0'))
        start.arguments << QString::fromUtf8(argument);
    // Every argument ends in a NUL, so the split leaves an empty piece after the last.
    start.arguments.removeLast();
    start.standardInput = QString::fromUtf8(fileBytes(m_record + QStringLiteral("/input")).trimmed());
    const QList<QByteArray> ids = fileBytes(m_record + QStringLiteral("/ids")).trimmed().split(' ');
    // value() gives an empty array for a missing piece, which turns into 0.
    start.processId = ids.value(0).toLongLong();
    start.sessionId = ids.value(1).toLongLong();
    return start;
}

QString XdgToolStandIn::script() const
{
    return m_bin + QLatin1Char('/') + m_tool;
}

void XdgToolStandIn::writeScript(const QString& text) const
{
    QFile file(script());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0)
        qFatal("cannot write the %s stand-in", qPrintable(m_tool));
    // Without the owner's execute right the script could not be started at all.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString noMailProgramMessage(const QString& pdfPath)
{
    return QString::fromUtf8("Nie można uruchomić programu pocztowego.\n\n"
                             "Faks zapisano jako plik PDF:\n%1\n\n"
                             "Dołącz ten plik do wiadomości e-mail na adres zamowienia@example.com.")
        .arg(pdfPath);
}

} // namespace support
