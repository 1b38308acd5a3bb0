/*
 * Wraps one QProcess: the constructor blocks until the program has started or failed to, and the
 * destructor kills what still runs and waits, so that no zombie stays behind.
 */
#include "support/program_copy.h"

#include <signal.h>

namespace support {

ProgramCopy::ProgramCopy(const QString& program, const QString& workingFolder)
{
    m_process.setWorkingDirectory(workingFolder);
    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
    m_process.start(program, {});
    m_process.waitForStarted();
}

ProgramCopy::~ProgramCopy()
{
    if (isRunning()) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

bool ProgramCopy::isRunning() const
{
    return m_process.state() == QProcess::Running;
}

qint64 ProgramCopy::pid() const
{
    return m_process.processId();
}

int ProgramCopy::exitCodeWithin(int milliseconds)
{
    // A program that never started would otherwise pass for a normal exit with code 0.
    if (m_process.error() == QProcess::FailedToStart || (isRunning() && !m_process.waitForFinished(milliseconds)))
        return -1;
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}

void ProgramCopy::sendSignal(int signal) const
{
    // Without a running process pid() is 0, and kill(0, …) would signal the test's own process
    // group.
    if (isRunning())
        ::kill(pid_t(pid()), signal);
}

} // namespace support
