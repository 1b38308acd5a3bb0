/*
 * Builds and runs a PostgreSQL server by calling its command-line programs through run(), which
 * gives a null string for success and a reason otherwise. start() keeps a fixed order: folders,
 * password file, initdb, settings, server, then role and database through psql as the
 * administrator. path() decides whether the files lie in the temporary or the kept folder, and the
 * socket and the log follow it. m_running tells stop() and startAgain() whether there is anything
 * to do; startServer() sets it and stop() clears it.
 */
#include "support/postgres_cluster.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QVersionNumber>

#include <algorithm>
#include <vector>

#include <csignal>
#include <unistd.h>

namespace support {

namespace {

const QString installations = QStringLiteral("/usr/lib/postgresql");
const QString administrator = QStringLiteral("postgres");
const QString administratorPassword = QStringLiteral("haslo-administratora");
const QString databaseOwner = QStringLiteral("biuro");
const QString databaseOwnerPassword = QStringLiteral("haslo-biura");
const QString databaseName = QStringLiteral("historia_zamowien");
// Not the usual 5432, so that a client that drops the port misses the server.
constexpr int serverPort = 54329;
// Longer than the 60 seconds that pg_ctl is given to start the server, so pg_ctl gives up first
// and its own message is reported.
constexpr int programTimeoutMs = 90000;

// The environment of the cluster's programs, without the user's PostgreSQL settings (PGDATA,
// PGHOST, PGPASSFILE, …), which would lead them elsewhere.
QProcessEnvironment programEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : environment.keys()) {
        if (name.startsWith(QLatin1String("PG")))
            environment.remove(name);
    }
    return environment;
}

// A null result on success, otherwise what the program said.
QString run(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // A program that could not be started also ends here, with nothing to read. After kill() the
    // second wait collects the process, so that the output read below is complete.
    if (!process.waitForFinished(programTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return QStringLiteral("%1 %2 did not finish: %3")
            .arg(program, arguments.join(QLatin1Char(' ')), QString::fromLocal8Bit(process.readAll()));
    }
    // exitCode() means nothing after a crash, so the exit status is checked first. Callers test
    // isNull(), not isEmpty(): the failure texts below are never null.
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return QString();
    return QStringLiteral("%1 %2 failed: %3")
        .arg(program, arguments.join(QLatin1Char(' ')), QString::fromLocal8Bit(process.readAll()));
}

// The permissions given to open() count only when the file is created, so setPermissions() narrows
// a file that was there before. Both come before the write, so the password is never in a file
// that others can read.
bool writePrivateFile(const QString& path, const QByteArray& bytes)
{
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    QFile file(path);
    return file.open(QIODevice::WriteOnly, ownerOnly) && file.setPermissions(ownerOnly)
           && file.write(bytes) == bytes.size();
}

// A field of a .pgpass line: a colon or backslash in it is escaped.
QString passwordFileField(QString field)
{
    // Backslashes are doubled first; the other way round, those added before colons would be
    // doubled too. The field a:b\c becomes a\:b\\c.
    return field.replace(QLatin1String("\\"), QLatin1String("\\\\")).replace(QLatin1String(":"), QLatin1String("\\:"));
}

} // namespace

PostgresCluster::PostgresCluster()
    : m_dir(QDir::tempPath() + QStringLiteral("/skarvel-postgres-XXXXXX"))
    , m_programs(programsFolder())
{
}

// m_dir is default-constructed here, so a temporary folder is still made, and start() still
// requires it to be valid, though the cluster's files go to the kept folder.
PostgresCluster::PostgresCluster(QString keptFolder)
    : m_keptFolder(std::move(keptFolder))
    , m_programs(programsFolder())
{
}

// The server is stopped in the body, before the members are destroyed: m_dir removes its folder
// then, and the server must no longer be using it.
PostgresCluster::~PostgresCluster()
{
    stop();
}

QString PostgresCluster::programsFolder()
{
    QString newest;
    QVersionNumber newestVersion;
    for (const QString& version : QDir(installations).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString programs = installations + QLatin1Char('/') + version + QStringLiteral("/bin");
        const QVersionNumber number = QVersionNumber::fromString(version);
        // Versions are compared as numbers, since as text 9.6 would come after 16. A folder
        // without initdb, left by a client-only installation for one, is passed over, and a name
        // that is no number gives a null version, which is never newer.
        if (QFile::exists(programs + QStringLiteral("/initdb")) && number > newestVersion) {
            newest = programs;
            newestVersion = number;
        }
    }
    return newest;
}

QString PostgresCluster::start()
{
    if (m_programs.isEmpty())
        return QStringLiteral("PostgreSQL is not installed: no %1/<version>/bin/initdb (Debian package postgresql)")
            .arg(installations);
    // initdb writes PG_VERSION, so its presence means that the cluster exists. The settings, role
    // and database are then taken as they are and only the server is started.
    if (QFile::exists(path(QStringLiteral("data/PG_VERSION"))))
        return startServer();
    // mkdir() fails where the folder exists already, so a kept folder must not hold a socket
    // folder at its first start. path() names the same folder as this variable.
    const QString folder = m_keptFolder.isEmpty() ? m_dir.path() : m_keptFolder;
    // The socket's folder: only the test's user reaches the server at all.
    if (!m_dir.isValid() || !QDir().mkpath(folder) || !QDir(folder).mkdir(QStringLiteral("socket"))
        || !QFile::setPermissions(path(QStringLiteral("socket")),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return QStringLiteral("no scratch folder for the server");
    if (!writePrivateFile(path(QStringLiteral("administrator-password")), administratorPassword.toUtf8()))
        return QStringLiteral("cannot write the administrator's password file");

    // initdb reads the administrator's password from the file, which keeps it off the command
    // line. With scram-sha-256 for every connection, even those through the socket need a
    // password, so a client that fails to find its own is turned away.
    if (const QString failed = runServerProgram(
            QStringLiteral("initdb"),
            {QStringLiteral("--pgdata=") + path(QStringLiteral("data")), QStringLiteral("--username=") + administrator,
             QStringLiteral("--pwfile=") + path(QStringLiteral("administrator-password")),
             QStringLiteral("--auth=scram-sha-256"), QStringLiteral("--encoding=UTF8"),
             QStringLiteral("--locale=C.UTF-8"), QStringLiteral("--no-sync")});
        !failed.isNull())
        return failed;
    // No TCP port; the data need not outlive the test.
    QFile configuration(path(QStringLiteral("data/postgresql.conf")));
    // Appended after initdb's own settings because PostgreSQL takes the last of repeated entries.
    // The server must not be running yet: the port and the socket's folder are read at its start.
    const QByteArray settings = QStringLiteral("listen_addresses = ''\nunix_socket_directories = '%1'\nport = %2\n"
                                               "fsync = off\n")
                                    .arg(socketFolder())
                                    .arg(serverPort)
                                    .toUtf8();
    if (!configuration.open(QIODevice::Append) || configuration.write(settings) != settings.size())
        return QStringLiteral("cannot write the server's settings");
    // QFile buffers what is written; closing it puts the settings on the disk before the server
    // reads them.
    configuration.close();

    if (const QString failed = startServer(); !failed.isNull())
        return failed;
    // The role comes first because the database names it as its owner. The two statements stay
    // separate, since CREATE DATABASE cannot run inside a transaction block. The names and the
    // password are pasted in unquoted or unescaped, so they must stay plain lower-case words
    // without quotes.
    if (const QString failed = runAsAdministrator(
            {QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'").arg(databaseOwner, databaseOwnerPassword),
             QStringLiteral("CREATE DATABASE %1 OWNER %2").arg(databaseName, databaseOwner)});
        !failed.isNull())
        return failed;
    return QString();
}

QString PostgresCluster::startServer()
{
    // With --wait, pg_ctl returns only once the server accepts connections, so psql can follow at
    // once. What the server itself said is in its log and not in pg_ctl's output, hence the log
    // added to the reason.
    if (const QString failed =
            runServerProgram(QStringLiteral("pg_ctl"),
                             {QStringLiteral("--pgdata=") + path(QStringLiteral("data")),
                              QStringLiteral("--log=") + path(QStringLiteral("server.log")), QStringLiteral("--wait"),
                              QStringLiteral("--timeout=60"), QStringLiteral("start")});
        !failed.isNull())
        return failed + log();
    m_running = true;
    return QString();
}

QString PostgresCluster::startAgain()
{
    return m_running ? QString() : startServer();
}

// While frozen, the server cannot act on a request to shut down, so it has to be continued before
// stop().
bool PostgresCluster::freeze(bool frozen) const
{
    QFile pidFile(path(QStringLiteral("data/postmaster.pid")));
    if (!pidFile.open(QIODevice::ReadOnly))
        return false;
    // The first line of postmaster.pid is the process id of the main server process, whose
    // children are the sessions and background workers. An id of 0 or below must not reach kill(),
    // which would signal whole process groups.
    const pid_t server = pid_t(pidFile.readLine().trimmed().toInt());
    if (server <= 0)
        return false;
    std::vector<pid_t> processes{server};
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // pid (name) state ppid …; the name may hold blanks, so the fields after its ')'.
        const QByteArray line = stat.readAll();
        // Skipping ") " leaves the state as the first field and the parent as the second: "812
        // (postgres) S 790 1" gives S, 790, 1, so process 812 is added where the server is 790.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[1].toInt() == server)
            processes.push_back(pid_t(entry.toInt()));
    }
    const int signal = frozen ? SIGSTOP : SIGCONT;
    // all_of stops at the first process that cannot be signalled, one that has just ended for
    // instance, and those after it get no signal.
    return std::all_of(processes.begin(), processes.end(),
                       [signal](pid_t process) { return ::kill(process, signal) == 0; });
}

void PostgresCluster::stop()
{
    if (!m_running)
        return;
    // Cleared before pg_ctl runs, so that a stop that failed is not tried again by the destructor.
    m_running = false;
    // The fast mode ends open sessions instead of waiting for clients to leave, so a connection
    // that a test still holds does not block the stop.
    const QString failed = runServerProgram(
        QStringLiteral("pg_ctl"), {QStringLiteral("--pgdata=") + path(QStringLiteral("data")),
                                   QStringLiteral("--mode=fast"), QStringLiteral("--wait"), QStringLiteral("stop")});
    if (!failed.isNull())
        qWarning("The test's PostgreSQL server did not stop: %s", qPrintable(failed));
}

bool PostgresCluster::writePasswordFile(const QString& home) const
{
    // The order is fixed by libpq: host, port, database, user, password. For a socket the host is
    // its folder, so a client has to connect with the same path for the line to match. libpq also
    // ignores the file where others may read it, hence writePrivateFile().
    const QStringList fields{socketFolder(), QString::number(port()), database(), user(), databaseOwnerPassword};
    QStringList escaped;
    for (const QString& field : fields)
        escaped << passwordFileField(field);
    return writePrivateFile(home + QStringLiteral("/.pgpass"),
                            (escaped.join(QLatin1Char(':')) + QLatin1Char('\n')).toUtf8());
}

QString PostgresCluster::socketFolder() const
{
    return path(QStringLiteral("socket"));
}

int PostgresCluster::port() const
{
    return serverPort;
}

QString PostgresCluster::database() const
{
    return databaseName;
}

QString PostgresCluster::user() const
{
    return databaseOwner;
}

QString PostgresCluster::log() const
{
    QFile file(path(QStringLiteral("server.log")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString PostgresCluster::path(const QString& name) const
{
    return m_keptFolder.isEmpty() ? m_dir.filePath(name) : m_keptFolder + QLatin1Char('/') + name;
}

// initdb and the server refuse to run as root. As root they run as an ordinary user of a user
// namespace of their own, which is root outside: the cluster's files stay root's, and the test
// reaches the socket.
QString PostgresCluster::runServerProgram(const QString& program, const QStringList& arguments) const
{
    const QString tool = m_programs + QLatin1Char('/') + program;
    // An ordinary user runs the program directly; only root goes through unshare.
    if (::geteuid() != 0)
        return run(tool, arguments, programEnvironment());
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty())
        return QStringLiteral("unshare (util-linux) is missing, which runs %1 as an ordinary user").arg(program);
    return run(unshare,
               QStringList{QStringLiteral("--user"), QStringLiteral("--map-user=nobody"),
                           QStringLiteral("--map-group=nogroup"), tool}
                   + arguments,
               programEnvironment());
}

// psql is only a client and may run as root, so it needs no unshare. The password goes in after
// programEnvironment() has dropped the PG variables, which would otherwise remove it.
QString PostgresCluster::runAsAdministrator(const QStringList& statements) const
{
    QProcessEnvironment environment = programEnvironment();
    environment.insert(QStringLiteral("PGPASSWORD"), administratorPassword);
    // The user's psqlrc is left out because it could change how psql behaves. ON_ERROR_STOP ends
    // psql at the first failing statement with a non-zero code, which run() turns into a reason.
    // The postgres database is used because initdb makes it, while the test's own does not exist
    // yet.
    QStringList arguments{QStringLiteral("--no-psqlrc"),
                          QStringLiteral("--quiet"),
                          QStringLiteral("--set=ON_ERROR_STOP=1"),
                          QStringLiteral("--host=") + socketFolder(),
                          QStringLiteral("--port=") + QString::number(port()),
                          QStringLiteral("--username=") + administrator,
                          QStringLiteral("--dbname=postgres")};
    for (const QString& statement : statements)
        arguments << QStringLiteral("--command=") + statement;
    return run(m_programs + QStringLiteral("/psql"), arguments, environment);
}

} // namespace support
