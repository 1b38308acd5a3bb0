#include "history/sqlite_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace history {

namespace {

// access() rather than the permission bits: it answers for this process, a read-only file
// system and root's rights included.
bool writable(const QString& path)
{
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

const QStringList sideFileSuffixes = {QStringLiteral("-wal"), QStringLiteral("-shm")};

QString asideName(const QFileInfo& file, const QDateTime& now, int attempt)
{
    const QString taken = attempt == 0 ? QString() : QStringLiteral("-%1").arg(attempt);
    return file.dir().filePath(file.completeBaseName() + QStringLiteral("-uszkodzona-")
                               + now.toString(QStringLiteral("yyyy-MM-dd-HHmmss")) + taken + QStringLiteral(".sqlite"));
}

constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions groupOrOthers =
    QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

} // namespace

bool makePrivateFolder(const QString& folder)
{
    const QDir target(folder);
    if (target.exists())
        return true;
    const QString parent = QFileInfo(target.absolutePath()).absolutePath();
    return (parent == target.absolutePath() || makePrivateFolder(parent))
           && QDir().mkdir(target.absolutePath(), ownerOnly | QFile::ExeOwner);
}

void keepPrivate(const QString& path)
{
    if (!QFileInfo::exists(path)) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            file.setPermissions(ownerOnly);
        return;
    }
    for (const QString& suffix : QStringList{QString()} + sideFileSuffixes) {
        const QString file = path + suffix;
        if (QFileInfo::exists(file) && (QFile::permissions(file) & groupOrOthers))
            QFile::setPermissions(file, ownerOnly);
    }
}

FileAccess fileAccess(const QString& path)
{
    const QFileInfo file(path);
    if (file.exists() && !writable(path))
        return FileAccess::ReadOnlyFile;
    if (!writable(file.absolutePath()))
        return FileAccess::ReadOnlyFolder;
    return FileAccess::Writable;
}

std::optional<FileIdentity> fileIdentity(const QString& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return FileIdentity{status.st_dev, status.st_ino};
}

QString rebuildingName(const QString& path)
{
    const QFileInfo file(path);
    return file.dir().filePath(file.completeBaseName() + QStringLiteral("-odbudowa.sqlite"));
}

bool syncToDisk(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && ::fsync(file.handle()) == 0;
}

void removeWithJournals(const QString& path)
{
    for (const QString& suffix : QStringList{QString()} + sideFileSuffixes)
        QFile::remove(path + suffix);
}

// The damaged file gets a second name first, so that the path never names no history: the
// rename that follows replaces it in one step. Where the file system has no hard links, it is
// renamed instead. Its journals go with it: left beside the rebuilt file, they would be read
// into it.
QString replaceDamagedFile(const QString& path, const QString& rebuilt, const QDateTime& now)
{
    const QFileInfo file(path);
    // Two damaged files within a second get numbers after the time.
    QString aside = asideName(file, now, 0);
    for (int attempt = 1; QFileInfo::exists(aside); ++attempt)
        aside = asideName(file, now, attempt);
    const QByteArray from = QFile::encodeName(path);
    const QByteArray to = QFile::encodeName(aside);
    const bool linked = ::link(from.constData(), to.constData()) == 0;
    if (!linked && ::rename(from.constData(), to.constData()) != 0)
        return {};
    for (const QString& suffix : sideFileSuffixes) {
        if (QFileInfo::exists(path + suffix) && !QFile::rename(path + suffix, aside + suffix))
            QFile::remove(path + suffix);
    }
    if (::rename(QFile::encodeName(rebuilt).constData(), from.constData()) != 0) {
        if (linked)
            ::unlink(to.constData());
        else
            ::rename(to.constData(), from.constData());
        for (const QString& suffix : sideFileSuffixes)
            QFile::rename(aside + suffix, path + suffix);
        return {};
    }
    return aside;
}

} // namespace history
