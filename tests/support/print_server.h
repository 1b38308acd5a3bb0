// A CUPS server of a test's own: its folders, socket and configuration in a scratch folder, so
// that printing in a test never reaches the machine's printers or its print server settings.
// It starts empty (a machine without any printer); each queue added writes the PDF of every
// job it prints into a file of the scratch folder. It listens on a Unix socket in a folder that
// only the test's user can enter, and serves that user alone: a queue writes files as the
// server's user, root in CI, so no one else may add one.
#pragma once

#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace support {

struct PrintJob {
    QString queue;
    QString name;
    QString state; // "pending", "processing", "completed", …
};

class PrintServer {
public:
    PrintServer();
    ~PrintServer();
    PrintServer(const PrintServer&) = delete;
    PrintServer& operator=(const PrintServer&) = delete;

    // Starts cupsd without any queue. An empty result means it runs; otherwise the reason why not.
    QString start();
    // A queue that writes each job into output(queue); the server's default if asked.
    QString addQueue(const QString& queue, bool isDefault);
    void removeQueue(const QString& queue);
    void stop();

    // Points every later use of CUPS in this process at the server, whatever the environment
    // names: CUPS reads its server once, so call this before the first printer is made.
    void useInThisProcess() const;

    // What CUPS_SERVER is set to for this server: the path of its socket.
    QString address() const;
    // Every job that the server has taken, oldest first; asks the server.
    QList<PrintJob> jobs() const;
    QString output(const QString& queue) const;
    QString log() const;

private:
    QString path(const QString& name) const;
    bool waitUntilListening();

    QTemporaryDir m_dir;
    QProcess m_cupsd;
};

} // namespace support
