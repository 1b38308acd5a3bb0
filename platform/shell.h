// Hands a link text to the desktop: e-mail, web pages and files opened by the user's programs.
#pragma once

#include <QString>

namespace platform {

// Opens the link with the desktop's program for it and ignores the outcome. A text with a
// scheme is taken as a URL; anything else is a path relative to the current directory at
// the moment of the call. Non-ASCII characters are sent percent-encoded as UTF-8.
void openLink(const QString& linkText);

} // namespace platform
