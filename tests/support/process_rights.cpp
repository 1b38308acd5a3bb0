/*
 * Works on the calling process's own rights through Linux system calls, then finds out by trial
 * what files still allow. Entering a user namespace grants a full capability set inside it, so a
 * user other than root who needs both has to call dropPermissionOverride() after
 * enterPrivateMountNamespace(). The two remaining functions work on real files and tell the
 * outcome from what the kernel refuses.
 */
#include "support/process_rights.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace support {

namespace {

bool writeProcFile(const char* path, const QByteArray& line)
{
    const int descriptor = ::open(path, O_WRONLY);
    // The kernel takes an id map in a single write, so a short write counts as failure.
    const bool written = descriptor >= 0 && ::write(descriptor, line.constData(), line.size()) == line.size();
    if (descriptor >= 0)
        ::close(descriptor);
    return written;
}

} // namespace

bool dropPermissionOverride()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
        // Version 3 spreads the capabilities over two 32-bit words: CAP_DAC_OVERRIDE is 1, so it
        // is bit 1 of word 0.
        const __u32 bit = 1u << (capability % 32);
        __user_cap_data_struct& word = data[capability / 32];
        word.effective &= ~bit;
        word.permitted &= ~bit;
        word.inheritable &= ~bit;
    }
    return syscall(SYS_capset, &header, data) == 0;
}

bool enterPrivateMountNamespace()
{
    if (geteuid() != 0) {
        // Read before unshare: in the new user namespace the ids are unmapped until the maps are
        // written.
        const QByteArray user = QByteArray::number(geteuid());
        const QByteArray group = QByteArray::number(getegid());
        // Without privileges the kernel accepts a gid_map only after setgroups is denied, so the
        // order matters.
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 || !writeProcFile("/proc/self/setgroups", "deny")
            || !writeProcFile("/proc/self/uid_map", user + ' ' + user + " 1")
            || !writeProcFile("/proc/self/gid_map", group + ' ' + group + " 1"))
            return false;
    } else if (unshare(CLONE_NEWNS) != 0) {
        return false;
    }
    // Stops later mounts from propagating to the namespace that this one was copied from.
    return mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

bool permissionsHold(const QString& folder)
{
    const QString probe = folder + QStringLiteral("/read-only-probe");
    // A read-only probe left by an interrupted run would make the open below fail.
    QFile::remove(probe);
    QFile file(probe);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.close();
    QFile::setPermissions(probe, QFile::ReadOwner);
    const bool refused = ::access(QFile::encodeName(probe).constData(), W_OK) != 0;
    QFile::setPermissions(probe, QFile::ReadOwner | QFile::WriteOwner);
    QFile::remove(probe);
    return refused;
}

bool fillFileSystem(const QString& fillerFile)
{
    const int filler = ::open(QFile::encodeName(fillerFile).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const QByteArray block(4096, 'x');
    while (::write(filler, block.constData(), block.size()) > 0) {
    }
    // Single bytes use up what a whole block no longer fits into.
    while (::write(filler, "x", 1) > 0) {
    }
    // Read before close, which may change errno. If the open failed, the writes end with EBADF and
    // the result is false.
    const bool full = errno == ENOSPC;
    ::close(filler);
    return full;
}

} // namespace support
