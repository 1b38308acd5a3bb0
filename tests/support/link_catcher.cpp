/*
 * Installs a lambda holding this as the link opener and empties it again before the object goes.
 */
#include "support/link_catcher.h"

#include "platform/desktop/shell.h"

namespace support {

LinkCatcher::LinkCatcher()
{
    platform::setLinkOpener([this](const QUrl& url) { open(url); });
}

LinkCatcher::~LinkCatcher()
{
    platform::setLinkOpener({});
}

void LinkCatcher::open(const QUrl& url)
{
    opened.append(url);
}

} // namespace support
