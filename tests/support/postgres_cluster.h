// A PostgreSQL server of a test's own: its cluster, log and socket in a scratch folder, reached
// through a Unix socket only (no TCP port), in a folder that only the test's user can enter. It
// holds one database, owned by a user who is no superuser and logs in with a password, as an
// office's server would; libpq finds the password in the ~/.pgpass that the test writes. The
// machine's own clusters and settings are never touched.
#pragma once

#include <QString>
#include <QTemporaryDir>

namespace support {

class PostgresCluster {
public:
    PostgresCluster();
    // A cluster kept in the folder from one run to the next: made at the first start, started
    // again as it was at the later ones.
    explicit PostgresCluster(QString keptFolder);
    ~PostgresCluster();
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    // The programs (initdb, pg_ctl, psql) of the newest PostgreSQL installed; empty where none is.
    static QString programsFolder();

    // Makes the cluster, starts the server and creates the database and its owner. An empty
    // result means it runs; otherwise the reason why not.
    QString start();
    void stop();
    // Starts the stopped server again, its cluster and database as they were.
    QString startAgain();
    // Stops or continues every process of the server (SIGSTOP, SIGCONT), as a frozen machine
    // would; false where there is none to signal.
    bool freeze(bool frozen) const;

    // The database user's password, in home/.pgpass where libpq looks for it; false where it
    // cannot be written.
    [[nodiscard]] bool writePasswordFile(const QString& home) const;

    QString socketFolder() const; // the server's host, as libpq takes it
    int port() const;
    QString database() const;
    QString user() const;
    QString log() const;

private:
    QString path(const QString& name) const;
    QString startServer();
    QString runServerProgram(const QString& program, const QStringList& arguments) const;
    QString runAsAdministrator(const QStringList& statements) const;

    QTemporaryDir m_dir;
    QString m_keptFolder;
    QString m_programs;
    bool m_running = false;
};

} // namespace support
