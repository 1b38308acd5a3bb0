// The texts of every link the program hands to the desktop: e-mail, the maker's web site and
// the help pages. Built exactly from the fixed settings; turning them into URLs is the shell's job.
#pragma once

#include "settings/contact_settings.h"

#include <QString>

namespace links {

// Subjects of the e-mail links: orders from the configuration windows, the product elsewhere.
inline constexpr const char* order_subject = "Zamówienie";
inline constexpr const char* product_subject = settings::product_name;

// "mailto:" + address + "?subject=" + subject + "&body=", subject put in unchanged.
QString mailLink(const char* address, const char* subject);

// The maker's web address itself.
QString webLink();

// The help page path, relative to whatever the current directory is when it is opened.
QString helpLink();

} // namespace links
