#include "fax/mailed_fax_name.h"

#include <QFileInfo>

namespace fax {

namespace {

const QString prefix = QStringLiteral("Zamowienie");
const QString suffix = QStringLiteral(".pdf");
// Long enough to tell a company, short enough for every file system and mail program.
constexpr qsizetype maxNameLength = 40;

// Polish letters as their plain letters; ł has no decomposition to strip.
QChar plainLetter(QChar letter)
{
    if (letter == u'ł')
        return u'l';
    if (letter == u'Ł')
        return u'L';
    const QString decomposed = QString(letter).normalized(QString::NormalizationForm_D);
    return decomposed.isEmpty() ? letter : decomposed.at(0);
}

bool isAsciiLetterOrDigit(QChar character)
{
    return character.unicode() < 128 && character.isLetterOrNumber();
}

// The text's letters and digits, every run of anything else one dash, none at the ends.
QString asNamePart(const QString& text)
{
    QString part;
    for (const QChar character : text) {
        const QChar plain = plainLetter(character);
        if (isAsciiLetterOrDigit(plain))
            part += plain;
        else if (!part.isEmpty() && !part.endsWith(u'-'))
            part += u'-';
    }
    part.truncate(maxNameLength);
    while (part.endsWith(u'-'))
        part.chop(1);
    return part;
}

} // namespace

QString mailedFaxFileName(const orders::CustomerDetails& customer, const QDateTime& orderedAt)
{
    QString who = asNamePart(customer.company);
    if (who.isEmpty())
        who = asNamePart(customer.name);
    QStringList parts{prefix};
    if (!who.isEmpty())
        parts << who;
    parts << orderedAt.toString(QStringLiteral("yyyy-MM-dd-HHmm"));
    return parts.join(u'-') + suffix;
}

QString freeMailedFaxPath(const QDir& folder, const QString& fileName)
{
    const QString stem = fileName.chopped(suffix.size());
    QString candidate = fileName;
    for (int number = 2; folder.exists(candidate); ++number)
        candidate = QStringLiteral("%1-%2%3").arg(stem).arg(number).arg(suffix);
    return folder.filePath(candidate);
}

void removeOldMailedFaxes(const QDir& folder, const QDateTime& now)
{
    const QDateTime oldest = now.addDays(-mailedFaxKeptDays);
    const QFileInfoList faxes = folder.entryInfoList({prefix + QStringLiteral("-*") + suffix}, QDir::Files);
    for (const QFileInfo& fax : faxes) {
        if (fax.lastModified() < oldest)
            QFile::remove(fax.filePath());
    }
}

} // namespace fax
