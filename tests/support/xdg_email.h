// A stand-in for the desktop's xdg-email, first on PATH while it lives: it records the
// arguments it was started with and exits with the status the test chose, so that no test
// reaches the machine's mail program.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace support {

class XdgEmailStandIn {
public:
    // In `folder` (relative to the current folder at construction), which it makes.
    explicit XdgEmailStandIn(const QString& folder);
    ~XdgEmailStandIn();
    XdgEmailStandIn(const XdgEmailStandIn&) = delete;
    XdgEmailStandIn& operator=(const XdgEmailStandIn&) = delete;

    // xdg-email as it ends when a mail program opened (0) or when it found none (3, 4).
    void exitWith(int status);
    // An xdg-email that is there but cannot be started: its interpreter is missing.
    void cannotStart();
    // No xdg-email on PATH at all, whatever the machine has installed.
    void missing();

    // Forgets an earlier start.
    void forget();
    // The arguments of the start since forget(), once the stand-in has recorded them; empty
    // when it was not started within the time.
    QStringList arguments(int waitMilliseconds = 5000) const;

private:
    QString script() const;
    void writeScript(const QString& text) const;

    QString m_bin;
    QString m_record;
    QByteArray m_originalPath;
};

} // namespace support
