// Link hand-off to the desktop through QDesktopServices; e-mail with an attachment through
// xdg-email, since a mailto link cannot carry a file.
#include "platform/shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace platform {

namespace {

QUrl linkUrl(const QString& linkText)
{
    const QUrl url(linkText, QUrl::TolerantMode);
    if (!url.scheme().isEmpty())
        return url;
    return QUrl::fromLocalFile(QDir::current().absoluteFilePath(linkText));
}

} // namespace

void openLink(const QString& linkText)
{
    // Nothing to report: a missing mail program or page is the desktop's business.
    QDesktopServices::openUrl(linkUrl(linkText));
}

bool composeMailWithAttachment(const QString& address, const QString& subject, const QString& attachment)
{
    const QString xdgEmail = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (xdgEmail.isEmpty())
        return false;
    // Arguments as a list and no shell: nothing in them is read as a command.
    return QProcess::startDetached(
        xdgEmail, {QStringLiteral("--subject"), subject, QStringLiteral("--attach"), attachment, address});
}

} // namespace platform
