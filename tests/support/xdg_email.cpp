#include "support/xdg_email.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace support {

namespace {

QString shellQuoted(QString text)
{
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("'\\''")) + QLatin1Char('\'');
}

} // namespace

XdgEmailStandIn::XdgEmailStandIn(const QString& folder)
    : m_bin(QDir::current().absoluteFilePath(folder + QStringLiteral("/bin")))
    , m_record(QDir::current().absoluteFilePath(folder + QStringLiteral("/arguments")))
    , m_originalPath(qgetenv("PATH"))
{
    QDir().mkpath(m_bin);
    exitWith(0);
}

XdgEmailStandIn::~XdgEmailStandIn()
{
    qputenv("PATH", m_originalPath);
}

void XdgEmailStandIn::exitWith(int status)
{
    // The record appears whole or not at all, so that a test never reads half of it.
    writeScript(QStringLiteral("#!/bin/sh\n"
                               "printf '%s\\0' \"$@\" > %1.part && mv %1.part %1\n"
                               "exit %2\n")
                    .arg(shellQuoted(m_record))
                    .arg(status));
    qputenv("PATH", QFile::encodeName(m_bin) + ':' + m_originalPath);
}

void XdgEmailStandIn::cannotStart()
{
    writeScript(QStringLiteral("#!/nonexistent/sh\nexit 0\n"));
}

void XdgEmailStandIn::missing()
{
    QFile::remove(script());
    qputenv("PATH", QFile::encodeName(m_bin));
}

void XdgEmailStandIn::forget()
{
    QFile::remove(m_record);
}

QStringList XdgEmailStandIn::arguments(int waitMilliseconds) const
{
    QFile record(m_record);
    if (!QTest::qWaitFor([this] { return QFile::exists(m_record); }, waitMilliseconds)
        || !record.open(QIODevice::ReadOnly))
        return {};
    QStringList result;
    for (const QByteArray& argument : record.readAll().split('\0'))
        result << QString::fromUtf8(argument);
    // Every argument ends in a NUL, so the split leaves an empty piece after the last.
    result.removeLast();
    return result;
}

QString XdgEmailStandIn::script() const
{
    return m_bin + QStringLiteral("/xdg-email");
}

void XdgEmailStandIn::writeScript(const QString& text) const
{
    QFile file(script());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0)
        qFatal("cannot write the xdg-email stand-in");
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace support
