// One running copy of the program per working folder. Copies in one folder would share its
// working files, so a later start there asks the running copy to bring its window to the front
// and ends without touching them.
#pragma once

#include <QByteArray>
#include <QObject>

#include <memory>

class QSocketNotifier;
class QWidget;

namespace platform {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Start {
        // This copy runs: it holds the working folder and answers later starts. So does a copy
        // that cannot lock at all (no runtime folder), rather than not run.
        Claimed,
        // The running copy has brought its window to the front; this copy ends.
        HandedOver,
        // A running copy holds the folder but did not answer in time (starting, or hung).
        Unreachable,
    };

    SingleInstance();
    ~SingleInstance() override;
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Claims the current working folder, or asks the copy that holds it to come to the front.
    Start claim();

signals:
    // A later start in this working folder asked for the window in use.
    void frontRequested();

private:
    void listen();
    void acceptRequests();

    // The lock and the socket of this working folder, without their endings; empty where the
    // session has no runtime folder.
    const QByteArray m_path;
    int m_lockFile = -1;
    int m_server = -1;
    std::unique_ptr<QSocketNotifier> m_serverNotifier;
};

} // namespace platform
