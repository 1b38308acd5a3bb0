// Link texts built from the fixed settings.
#include "settings/links.h"

namespace links {

QString mailLink(const char* address, const char* subject)
{
    return QStringLiteral("mailto:") + QString::fromUtf8(address) + QStringLiteral("?subject=")
           + QString::fromUtf8(subject) + QStringLiteral("&body=");
}

QString webLink()
{
    return QString::fromUtf8(settings::company_web_address);
}

QString helpLink()
{
    return QString::fromUtf8(settings::help_page_path);
}

} // namespace links
