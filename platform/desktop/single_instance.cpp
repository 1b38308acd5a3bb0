#include "platform/desktop/single_instance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>
#include <QWidget>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// Plain system calls rather than QLockFile and QLocalServer: QLockFile syncs its file to disk,
// and QLocalServer brings in Qt's network library with its dependencies, each milliseconds
// before the start window's first frame.

namespace platform {

namespace {

// Long enough for a copy that is still starting to reach its event loop and answer.
constexpr int answerMilliseconds = 5000;
constexpr int retryMilliseconds = 100;
constexpr int pendingRequests = 16;
constexpr qsizetype longestMessage = 64;
const QByteArray frontRequest = QByteArrayLiteral("front\n");
const QByteArray frontReply = QByteArrayLiteral("shown\n");

// Closed when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int descriptor)
        : m_descriptor(descriptor)
    {
    }
    ~Descriptor()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return m_descriptor; }
    bool isValid() const { return m_descriptor >= 0; }
    int release() { return std::exchange(m_descriptor, -1); }

private:
    int m_descriptor;
};

// Named after the working folder, so that copies in other folders never meet; hashed, since a
// socket's path is short.
QByteArray runtimePathOfWorkingFolder()
{
    const QString runtimeFolder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtimeFolder.isEmpty())
        return {};
    QString folder = QDir::current().canonicalPath();
    if (folder.isEmpty())
        folder = QDir::currentPath();
    const QByteArray hash = QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return QFile::encodeName(runtimeFolder) + "/skarvel-" + hash;
}

QByteArray lockPath(const QByteArray& path)
{
    return path + ".lock";
}

QByteArray socketPath(const QByteArray& path)
{
    return path + ".socket";
}

std::optional<sockaddr_un> socketAddress(const QByteArray& path)
{
    sockaddr_un address{};
    if (size_t(path.size()) >= sizeof(address.sun_path)) {
        errno = ENAMETOOLONG;
        return std::nullopt;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return address;
}

bool connectTo(const Descriptor& socket, const sockaddr_un& address)
{
    return ::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
}

// Never SIGPIPE: the other side may have gone.
bool sendAll(const Descriptor& socket, const QByteArray& message)
{
    return ::send(socket.get(), message.constData(), size_t(message.size()), MSG_NOSIGNAL) == message.size();
}

enum class Lock { Taken, HeldElsewhere, Failed };

// A lock on an open file, which the system drops however its holder ends: a copy that crashed
// leaves nothing that blocks. The file stays, since removing it would let two copies lock two
// files of the same name. Not inherited by the programs that the copy starts.
Lock takeLock(const QByteArray& path, int& lockFile)
{
    Descriptor file(::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (!file.isValid())
        return Lock::Failed;
    if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0)
        return errno == EWOULDBLOCK ? Lock::HeldElsewhere : Lock::Failed;
    lockFile = file.release();
    return Lock::Taken;
}

// Whether the copy listening at the socket brought its window to the front before the deadline.
bool askToComeForward(const QByteArray& path, const QDeadlineTimer& deadline)
{
    const std::optional<sockaddr_un> address = socketAddress(path);
    // Not blocking: a hung copy whose queue of requests is full refuses at once.
    const Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!address || !socket.isValid() || !connectTo(socket, *address) || !sendAll(socket, frontRequest))
        return false;
    QByteArray reply;
    while (!reply.endsWith('\n') && reply.size() < longestMessage) {
        pollfd readable{socket.get(), POLLIN, 0};
        if (::poll(&readable, 1, int(deadline.remainingTime())) <= 0)
            return false;
        char bytes[longestMessage];
        const ssize_t count = ::read(socket.get(), bytes, sizeof(bytes));
        if (count <= 0)
            return false;
        reply.append(bytes, count);
    }
    return reply == frontReply;
}

// One later start's request: read up to its line end, answered and closed.
class Request : public QObject {
public:
    Request(int connection, std::function<void()> comeForward, QObject* parent)
        : QObject(parent)
        , m_connection(connection)
        , m_readable(connection, QSocketNotifier::Read)
        , m_comeForward(std::move(comeForward))
    {
        connect(&m_readable, &QSocketNotifier::activated, this, &Request::read);
    }

private:
    void read()
    {
        char bytes[longestMessage];
        const ssize_t count = ::read(m_connection.get(), bytes, sizeof(bytes));
        if (count < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        if (count > 0) {
            m_received.append(bytes, count);
            if (!m_received.endsWith('\n') && m_received.size() < longestMessage)
                return;
        }
        m_readable.setEnabled(false);
        if (m_received == frontRequest) {
            m_comeForward();
            sendAll(m_connection, frontReply);
        }
        deleteLater();
    }

    Descriptor m_connection;
    QSocketNotifier m_readable;
    std::function<void()> m_comeForward;
    QByteArray m_received;
};

} // namespace

SingleInstance::SingleInstance()
    : m_path(runtimePathOfWorkingFolder())
{
}

SingleInstance::~SingleInstance()
{
    if (m_server >= 0) {
        m_serverNotifier.reset();
        ::unlink(socketPath(m_path).constData());
        ::close(m_server);
    }
    if (m_lockFile >= 0)
        ::close(m_lockFile);
}

SingleInstance::Start SingleInstance::claim()
{
    if (m_path.isEmpty()) {
        qWarning("Skarvel: no runtime folder, so a second copy in this folder is not prevented");
        return Start::Claimed;
    }
    const QDeadlineTimer deadline(answerMilliseconds);
    for (;;) {
        switch (takeLock(lockPath(m_path), m_lockFile)) {
        case Lock::Taken:
            listen();
            return Start::Claimed;
        case Lock::Failed:
            qWarning("Skarvel: cannot lock %s (%s), so a second copy in this folder is not prevented",
                     lockPath(m_path).constData(), std::strerror(errno));
            return Start::Claimed;
        case Lock::HeldElsewhere:
            break;
        }
        // The holder may be between its lock and its listening, or may just have ended.
        if (askToComeForward(socketPath(m_path), deadline))
            return Start::HandedOver;
        if (deadline.hasExpired())
            return Start::Unreachable;
        QThread::msleep(retryMilliseconds);
    }
}

void SingleInstance::listen()
{
    const QByteArray path = socketPath(m_path);
    const std::optional<sockaddr_un> address = socketAddress(path);
    Descriptor server(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    // Left behind by a copy that was killed: holding the lock, no other copy listens there.
    ::unlink(path.constData());
    if (!address || !server.isValid()
        || ::bind(server.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) != 0
        // The user's own starts only.
        || ::chmod(path.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(server.get(), pendingRequests) != 0) {
        qWarning("Skarvel: cannot listen at %s (%s), so a second start cannot bring this copy forward",
                 path.constData(), std::strerror(errno));
        return;
    }
    m_server = server.release();
    m_serverNotifier = std::make_unique<QSocketNotifier>(m_server, QSocketNotifier::Read);
    connect(m_serverNotifier.get(), &QSocketNotifier::activated, this, &SingleInstance::acceptRequests);
}

void SingleInstance::acceptRequests()
{
    for (;;) {
        const int connection = ::accept4(m_server, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (connection < 0)
            return;
        new Request(
            connection, [this] { emit frontRequested(); }, this);
    }
}

} // namespace platform
