// Link hand-off to the desktop through QDesktopServices.
#include "platform/shell.h"

#include <QDesktopServices>
#include <QDir>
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

} // namespace platform
