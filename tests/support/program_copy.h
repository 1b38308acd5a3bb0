// The built program started as a process of its own in a working folder, as the launcher
// starts it; whatever is left of it is killed and reaped when the test is done with it.
#pragma once

#include <QProcess>
#include <QString>

namespace support {

class ProgramCopy {
public:
    ProgramCopy(const QString& program, const QString& workingFolder);
    ~ProgramCopy();
    ProgramCopy(const ProgramCopy&) = delete;
    ProgramCopy& operator=(const ProgramCopy&) = delete;

    bool isRunning() const;
    qint64 pid() const;
    // Waits for the copy to end by itself: its exit code, or -1 where it is still running after
    // the time given or did not end normally.
    int exitCodeWithin(int milliseconds);
    // A signal of POSIX's: SIGKILL for a crash, SIGSTOP and SIGCONT for a copy that hangs.
    void sendSignal(int signal) const;

private:
    QProcess m_process;
};

} // namespace support
