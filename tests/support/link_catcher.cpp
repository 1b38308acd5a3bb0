#include "support/link_catcher.h"

#include <QDesktopServices>

namespace support {

namespace {

constexpr const char* schemes[] = {"mailto", "http", "https", "file"};

} // namespace

LinkCatcher::LinkCatcher()
{
    for (const char* scheme : schemes)
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
}

LinkCatcher::~LinkCatcher()
{
    for (const char* scheme : schemes)
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

void LinkCatcher::open(const QUrl& url)
{
    opened.append(url);
}

} // namespace support
