#include "price_lists/local_price_list_keeper.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

namespace price_lists {

namespace {

constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
const QString asideMark = QStringLiteral(".uszkodzony-");

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Every folder that has to be made on the way is the owner's alone.
bool makePrivateFolder(const QString& folder)
{
    const QDir target(folder);
    if (target.exists())
        return true;
    const QString parent = QFileInfo(target.absolutePath()).absolutePath();
    return (parent == target.absolutePath() || makePrivateFolder(parent))
           && QDir().mkdir(target.absolutePath(), ownerOnly | QFile::ExeOwner);
}

bool isSetAside(const QString& fileName)
{
    static const QRegularExpression aside(QRegularExpression::escape(asideMark)
                                          + QStringLiteral("\\d{4}-\\d{2}-\\d{2}(-\\d+)?$"));
    return aside.match(fileName).hasMatch();
}

// The files of a list's folder that hold the list, not those set aside.
QFileInfoList keptFilesIn(const QString& listFolder)
{
    QFileInfoList kept;
    for (const QFileInfo& file : QDir(listFolder).entryInfoList(QDir::Files | QDir::Hidden)) {
        if (!isSetAside(file.fileName()))
            kept << file;
    }
    return kept;
}

} // namespace

QString keptPriceListsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/cenniki");
}

LocalPriceListKeeper::LocalPriceListKeeper(QString folder)
    : m_folder(std::move(folder))
{
}

// A list's name may hold any character; encoded, it is one plain folder name and no other list's.
// The dot is encoded too, so that no name becomes "." or "..".
QString LocalPriceListKeeper::folderOf(const QString& listName) const
{
    return QDir(m_folder).filePath(
        QString::fromLatin1(QUrl::toPercentEncoding(listName, QByteArrayLiteral(" "), QByteArrayLiteral("."))));
}

void LocalPriceListKeeper::keptFiles(std::function<void(std::vector<KeptFile>)> answer)
{
    std::vector<KeptFile> kept;
    for (const QFileInfo& listFolder : QDir(m_folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        for (const QFileInfo& file : keptFilesIn(listFolder.filePath())) {
            QFile content(file.filePath());
            // An unreadable file reads as no bytes: the reader refuses it, and it is set aside.
            QByteArray bytes;
            if (content.open(QIODevice::ReadOnly))
                bytes = content.readAll();
            kept.push_back({file.filePath(), file.fileName(), bytes});
        }
    }
    answer(std::move(kept));
}

void LocalPriceListKeeper::keep(const QString& listName, const QString& fileName, const QByteArray& bytes,
                                Answer answer)
{
    const QString listFolder = folderOf(listName);
    const QString problem = text("nie można zapisać pliku w folderze %1").arg(QDir::toNativeSeparators(m_folder));
    if (!makePrivateFolder(listFolder))
        return answer(problem);
    QSaveFile file(QDir(listFolder).filePath(fileName));
    if (!file.open(QIODevice::WriteOnly))
        return answer(problem);
    file.setPermissions(ownerOnly);
    answer(file.write(bytes) == bytes.size() && file.commit() ? QString() : problem);
}

void LocalPriceListKeeper::drop(const QString& listName, Answer answer)
{
    const QString listFolder = folderOf(listName);
    for (const QFileInfo& file : keptFilesIn(listFolder)) {
        if (!QFile::remove(file.filePath()))
            return answer(text("nie można usunąć pliku %1").arg(QDir::toNativeSeparators(file.filePath())));
    }
    // A folder that still holds a file set aside stays with it.
    QDir().rmdir(listFolder);
    answer(QString());
}

void LocalPriceListKeeper::setAside(const QString& place, std::function<void(const QString& whereItLies)> answer)
{
    const QString first = place + asideMark + QDate::currentDate().toString(Qt::ISODate);
    QString aside = first;
    for (int attempt = 2; QFileInfo::exists(aside); ++attempt)
        aside = first + QLatin1Char('-') + QString::number(attempt);
    answer(QFile::rename(place, aside)
               ? QString::fromUtf8("Odłożono go na bok jako %1.").arg(QDir::toNativeSeparators(aside))
               : QString::fromUtf8("Nie można go było odłożyć na bok."));
}

} // namespace price_lists
