// A stand-in for the desktop's xdg-email, first on PATH while it lives: it records the
// arguments it was started with and exits with the status the test chose, so that no test
// reaches the machine's mail program.
#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTest>

class XdgEmailStandIn {
public:
    // In `folder` (relative to the current folder at construction), which it makes.
    explicit XdgEmailStandIn(const QString& folder)
        : m_bin(QDir::current().absoluteFilePath(folder + QStringLiteral("/bin")))
        , m_record(QDir::current().absoluteFilePath(folder + QStringLiteral("/arguments")))
        , m_originalPath(qgetenv("PATH"))
    {
        QDir().mkpath(m_bin);
        exitWith(0);
    }
    ~XdgEmailStandIn() { qputenv("PATH", m_originalPath); }
    XdgEmailStandIn(const XdgEmailStandIn&) = delete;
    XdgEmailStandIn& operator=(const XdgEmailStandIn&) = delete;

    // xdg-email as a mail program that opened (0) or as one that found no mail program (3, 4).
    void exitWith(int status)
    {
        writeScript(QStringLiteral("#!/bin/sh\n"
                                   "printf '%s\\0' \"$@\" > %1.part && mv %1.part %1\n"
                                   "exit %2\n")
                        .arg(quoted(m_record))
                        .arg(status));
        qputenv("PATH", QFile::encodeName(m_bin) + ':' + m_originalPath);
    }

    // An xdg-email that is there but cannot be started: its interpreter is missing.
    void cannotStart() { writeScript(QStringLiteral("#!/nonexistent/sh\nexit 0\n")); }

    // No xdg-email on PATH at all, whatever the machine has installed.
    void missing()
    {
        QFile::remove(script());
        qputenv("PATH", QFile::encodeName(m_bin));
    }

    // Forgets an earlier start.
    void forget() { QFile::remove(m_record); }

    // The arguments of the start since forget(), once the stand-in has recorded them; empty
    // when it was not started within the time.
    QStringList arguments(int waitMilliseconds = 5000) const
    {
        QFile record(m_record);
        if (!QTest::qWaitFor([this] { return QFile::exists(m_record); }, waitMilliseconds)
            || !record.open(QIODevice::ReadOnly))
            return {};
        QStringList result;
        for (const QByteArray& argument : record.readAll().split('\0'))
            result << QString::fromUtf8(argument);
        result.removeLast();
        return result;
    }

private:
    QString script() const { return m_bin + QStringLiteral("/xdg-email"); }

    void writeScript(const QString& text) const
    {
        QFile file(script());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0)
            qFatal("cannot write the xdg-email stand-in");
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    static QString quoted(QString text)
    {
        return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("'\\''")) + QLatin1Char('\'');
    }

    QString m_bin;
    QString m_record;
    QByteArray m_originalPath;
};
