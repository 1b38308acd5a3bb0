// Stand-ins for the desktop's xdg tools (xdg-email, xdg-open), first on PATH while they live:
// each records how it was started and exits with the status the test chose, so that no test
// reaches the machine's mail program or browser.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace support {

// How the stand-in was started: its arguments, what its standard input was (a path such as
// "/dev/null" or "/dev/pts/1", or "pipe:[…]"), and its process and session ids.
struct ToolStart {
    QStringList arguments;
    QString standardInput;
    qint64 processId = 0;
    qint64 sessionId = 0;
};

class XdgToolStandIn {
public:
    // The tool `tool` ("xdg-open"), in `folder` (relative to the current folder at
    // construction), which it makes.
    XdgToolStandIn(const QString& folder, const QString& tool);
    ~XdgToolStandIn();
    XdgToolStandIn(const XdgToolStandIn&) = delete;
    XdgToolStandIn& operator=(const XdgToolStandIn&) = delete;

    // The tool as it ends when it opened what it was given (0) or found no program for it or
    // the program failed (3, 4).
    void exitWith(int status);
    // A tool that is there but cannot be started: its interpreter is missing.
    void cannotStart();
    // No such tool on PATH at all, whatever the machine has installed.
    void missing();

    // Forgets an earlier start.
    void forget();
    // The start since forget(), once the stand-in has recorded it; all empty when it was not
    // started within the time.
    ToolStart started(int waitMilliseconds = 5000) const;
    QStringList arguments(int waitMilliseconds = 5000) const { return started(waitMilliseconds).arguments; }

private:
    QString script() const;
    void writeScript(const QString& text) const;

    QString m_bin;
    QString m_tool;
    QString m_record;
    QByteArray m_originalPath;
};

// The stand-in for xdg-email, which the wizard's "Wyślij e-mailem..." starts.
class XdgEmailStandIn : public XdgToolStandIn {
public:
    explicit XdgEmailStandIn(const QString& folder)
        : XdgToolStandIn(folder, QStringLiteral("xdg-email"))
    {
    }
};

// What the user is told when no mail program takes the fax: where the PDF lies, and the address.
QString noMailProgramMessage(const QString& pdfPath);

} // namespace support
