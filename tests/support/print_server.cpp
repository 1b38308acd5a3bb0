/*
 * Starts a cupsd with generated configuration and drives it with lpadmin and ipptool over a Unix
 * socket in a temporary folder. start() has to succeed before queues are added; a queue then
 * writes its jobs into the file that output() names. jobs() asks the server for its jobs and
 * parses the attributes printed, so a test can check names and states apart from the files.
 * useInThisProcess() turns the test's own printing to this server through the environment. start()
 * and addQueue() return a null string on success and a reason otherwise.
 */
#include "support/print_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <QUrl>

#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace support {

namespace {

constexpr const char* cupsd = "/usr/sbin/cupsd";
constexpr const char* lpadmin = "/usr/sbin/lpadmin";
constexpr const char* ipptool = "/usr/bin/ipptool";

// A PDF printer: the job's PDF goes unchanged to the queue's file.
constexpr const char* printerDescription = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "SKARVEL.PPD"
*Manufacturer: "Skarvel"
*Product: "(Test printer)"
*ModelName: "Skarvel test printer"
*ShortNickName: "Skarvel test printer"
*NickName: "Skarvel test printer"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsFilter: "application/pdf 0 gziptoany"
*OpenUI *PageSize: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageSize
*DefaultPageRegion: A4
*DefaultImageableArea: A4
*ImageableArea A4/A4: "36 36 559 806"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
)ppd";

// ipptool puts the URI from its command line in place of $uri. Asking for all jobs includes the
// finished ones, which Get-Jobs leaves out by default. The DISPLAY lines choose what is printed,
// and jobs() parses exactly these three, so the two change together.
constexpr const char* jobsRequest = R"({
  NAME "Every job of the server"
  OPERATION Get-Jobs
  GROUP operation-attributes-tag
  ATTR charset attributes-charset utf-8
  ATTR naturalLanguage attributes-natural-language en
  ATTR uri printer-uri $uri
  ATTR keyword which-jobs all
  ATTR keyword requested-attributes job-printer-uri,job-name,job-state
  STATUS successful-ok
  DISPLAY job-printer-uri
  DISPLAY job-name
  DISPLAY job-state
}
)";

bool write(const QString& file, const QByteArray& bytes)
{
    QFile out(file);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}

// The socket's address; an empty path where the path does not fit in one.
sockaddr_un socketAddress(const QString& path)
{
    // Zeroed, so the path stays empty where it is not copied; start() tells a path that is too
    // long by that.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    // Strictly less, because the terminating zero needs a byte too: where sun_path holds 108
    // bytes, as on Linux, a path of 107 is the longest that fits.
    if (encoded.size() < qsizetype(sizeof address.sun_path))
        qstrcpy(address.sun_path, encoded.constData());
    return address;
}

// Connecting is the real test: the socket's file alone does not show that a server is listening
// behind it.
bool listening(const QString& socket)
{
    const int probe = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un address = socketAddress(socket);
    const bool connected = ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(probe);
    return connected;
}

// The name of the user that the test runs as; empty where the system has none.
QString userName()
{
    const passwd* user = ::getpwuid(::geteuid());
    return user ? QString::fromLocal8Bit(user->pw_name) : QString();
}

// A null result on success, otherwise what the tool said.
QString run(const char* program, const QStringList& arguments, const QString& server)
{
    // CUPS_SERVER sends the CUPS tools to this server's socket instead of the machine's own. It is
    // set for the child process only; the test's own environment is left to useInThisProcess().
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CUPS_SERVER"), server);
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QString::fromLatin1(program), arguments);
    if (!process.waitForFinished(30000))
        return QStringLiteral("%1 timed out").arg(program);
    const QString said = QString::fromLocal8Bit(process.readAll());
    // The blank added keeps a failure's result from being null when the tool said nothing, since
    // callers take null for success.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 ? QString()
                                                                                   : said + QLatin1Char(' ');
}

} // namespace

// Below /tmp rather than the build tree: run as root, cupsd runs its filters as the user lp,
// who must reach the spool through every folder above it.
PrintServer::PrintServer()
    : m_dir(QDir::tempPath() + QStringLiteral("/skarvel-cups-XXXXXX"))
{
}

// Stops cupsd before m_dir is destroyed and removes the folder that the server works in.
PrintServer::~PrintServer()
{
    stop();
}

QString PrintServer::start()
{
    for (const char* tool : {cupsd, lpadmin, ipptool}) {
        if (!QFile::exists(QString::fromLatin1(tool)))
            return QStringLiteral("%1 is missing (cups-daemon, cups-client, cups-ipp-utils)").arg(tool);
    }
    // QTemporaryDir gives its folder to the owner alone. It is opened for others to read and enter
    // (0755) so that the filters' user can pass through; the socket is closed off again by its own
    // folder below.
    if (!m_dir.isValid()
        || !QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                    | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                                    | QFile::ExeOther))
        return QStringLiteral("no folder for the server");
    // cupsd.conf and cups-files.conf name these folders, and the files written further down go
    // into conf, so they have to exist first.
    for (const char* folder : {"conf", "spool", "cache", "state", "log", "tmp", "out", "run"})
        QDir(m_dir.path()).mkdir(QString::fromLatin1(folder));
    ::chmod(QFile::encodeName(path("tmp")).constData(), 01777);
    // The socket's folder: only the test's user reaches the server at all.
    ::chmod(QFile::encodeName(path("run")).constData(), 0700);
    // Checked before cupsd starts, so that a long temporary path gives this reason and not a wait
    // for a socket that never answers.
    if (socketAddress(address()).sun_path[0] == '\0')
        return QStringLiteral("the socket's path %1 is too long").arg(address());
    // The name goes into the policy's Require user line, so it must be that of the effective user
    // who connects to the socket.
    const QString user = userName();
    if (user.isEmpty())
        return QStringLiteral("the test's user has no name");
    // Every request is authenticated, through the credentials of the socket's peer, and only
    // the test's user is let in.
    const QByteArray serverConfiguration =
        QStringLiteral("Listen %1\n"
                       "LogLevel debug\n"
                       "Browsing No\n"
                       "WebInterface No\n"
                       "DefaultAuthType Basic\n"
                       "<Location />\n  Order allow,deny\n  Allow localhost\n</Location>\n"
                       "<Policy default>\n"
                       "  JobPrivateAccess all\n  JobPrivateValues none\n"
                       "  <Limit All>\n    AuthType Default\n    Require user %2\n"
                       "    Order deny,allow\n  </Limit>\n"
                       "</Policy>\n")
            .arg(address(), user)
            .toLocal8Bit();
    // FileDevice lets a queue write into a file of this folder instead of to a device.
    const QByteArray filesConfiguration =
        QStringLiteral("ServerRoot %1\nRequestRoot %2\nCacheDir %3\nStateDir %4\nTempDir %5\n"
                       "AccessLog %6/access_log\nErrorLog %6/error_log\nPageLog %6/page_log\n"
                       "Printcap %4/printcap\nFileDevice Yes\n")
            .arg(path("conf"), path("spool"), path("cache"), path("state"), path("tmp"), path("log"))
            .toLatin1();
    if (!write(path("conf/cupsd.conf"), serverConfiguration) || !write(path("conf/cups-files.conf"), filesConfiguration)
        || !write(path("jobs.test"), jobsRequest) || !write(path("printer.ppd"), printerDescription))
        return QStringLiteral("cannot write the server's configuration");

    m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
    // -f keeps cupsd in the foreground as a direct child; if it detached, m_cupsd would lose track
    // of it and stop() could not end it. -s names the second file, which would otherwise be the
    // system's.
    m_cupsd.start(QString::fromLatin1(cupsd),
                  {"-f", "-c", path("conf/cupsd.conf"), "-s", path("conf/cups-files.conf")});
    // waitForStarted() tells only that the program runs; the socket comes later, so lpadmin could
    // fail if called without the second wait.
    if (!m_cupsd.waitForStarted() || !waitUntilListening())
        return QStringLiteral("cupsd did not start: %1 %2").arg(QString::fromLocal8Bit(m_cupsd.readAll()), log());
    return QString();
}

QString PrintServer::addQueue(const QString& queue, bool isDefault)
{
    const QString added =
        run(lpadmin, {"-p", queue, "-v", QStringLiteral("file://") + output(queue), "-P", path("printer.ppd"), "-E"},
            address());
    if (!added.isNull())
        return QStringLiteral("lpadmin could not add the queue %1: %2").arg(queue, added);
    // The default is set in a second call because the queue has to exist first. If only this
    // fails, the queue stays, though a reason is returned.
    if (isDefault) {
        if (const QString madeDefault = run(lpadmin, {"-d", queue}, address()); !madeDefault.isNull())
            return QStringLiteral("lpadmin could not make %1 the default: %2").arg(queue, madeDefault);
    }
    return QString();
}

void PrintServer::removeQueue(const QString& queue)
{
    // The result is dropped, so removing a queue that does not exist goes unnoticed by the test.
    run(lpadmin, {"-x", queue}, address());
}

void PrintServer::stop()
{
    if (m_cupsd.state() == QProcess::NotRunning)
        return;
    // SIGTERM lets cupsd shut down in order, and after ten seconds it is killed. The last wait
    // collects a killed process; where it has ended already, it returns at once.
    m_cupsd.terminate();
    if (!m_cupsd.waitForFinished(10000))
        m_cupsd.kill();
    m_cupsd.waitForFinished();
}

// Changes the environment of the whole process, and nothing here puts the old values back, so
// later tests in the same program print to this server as well.
void PrintServer::useInThisProcess() const
{
    qputenv("CUPS_SERVER", address().toLatin1());
    // Either would name a printer of the user's instead of the server's default.
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
}

QString PrintServer::address() const
{
    return path("run/cups.sock");
}

QList<PrintJob> PrintServer::jobs() const
{
    QProcess request;
    // A socket stands in a URI as the host, its path percent-encoded.
    const QString uri = QStringLiteral("ipp://%1/").arg(QString::fromLatin1(QUrl::toPercentEncoding(address())));
    request.start(QString::fromLatin1(ipptool), {"-t", uri, path("jobs.test")});
    request.waitForFinished(30000);
    // The attributes of each job in turn; an attribute seen twice begins the next job.
    static const QRegularExpression attribute(QStringLiteral("^\\s*job-(printer-uri|name|state) \\(\\w+\\) = (.*)$"),
                                              QRegularExpression::MultilineOption);
    QList<PrintJob> result;
    for (auto match = attribute.globalMatch(QString::fromUtf8(request.readAllStandardOutput())); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        // A pointer to member picks the field that the line fills, so the test for a new job and
        // the assignment below are written once for all three. What is neither name nor state can
        // only be printer-uri, by the expression above.
        QString PrintJob::*field = m.captured(1) == QStringLiteral("name")    ? &PrintJob::name
                                   : m.captured(1) == QStringLiteral("state") ? &PrintJob::state
                                                                              : &PrintJob::queue;
        // With the lines printer-uri, name, state, printer-uri, the first makes a job because the
        // list is empty, the next two fill it, and the fourth finds queue set and makes the second
        // job. This holds for any order of the attributes, as long as each job repeats it.
        if (result.isEmpty() || !(result.last().*field).isNull())
            result.append(PrintJob{});
        result.last().*field = field == &PrintJob::queue ? m.captured(2).section(QLatin1Char('/'), -1) : m.captured(2);
    }
    return result;
}

QString PrintServer::output(const QString& queue) const
{
    // addQueue() makes this path the queue's device, so both sides always agree on it. The name
    // goes into a path and a URI as it is, so it should hold no slash or blank.
    return path(QStringLiteral("out/%1.pdf").arg(queue));
}

QString PrintServer::log() const
{
    QFile file(path("log/error_log"));
    // At the debug level the log grows long, so only its last 4000 bytes are returned, where the
    // reason for a failed start is likeliest to stand.
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll().right(4000)) : QString();
}

QString PrintServer::path(const QString& name) const
{
    return m_dir.filePath(name);
}

bool PrintServer::waitUntilListening()
{
    // 150 tries with 100 ms between them allow about fifteen seconds.
    for (int attempt = 0; attempt < 150 && m_cupsd.state() == QProcess::Running; ++attempt) {
        if (listening(address()))
            return true;
        QThread::msleep(100);
    }
    return false;
}

} // namespace support
