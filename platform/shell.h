// Hands a link text to the desktop: e-mail, web pages and files opened by the user's programs;
// and a new e-mail with a file attached, composed in the user's mail program.
#pragma once

#include <QString>

namespace platform {

// Opens the link with the desktop's program for it and ignores the outcome. A text with a
// scheme is taken as a URL; anything else is a path relative to the current directory at
// the moment of the call. Non-ASCII characters are sent percent-encoded as UTF-8.
void openLink(const QString& linkText);

// Starts `xdg-email --subject <subject> --attach <attachment> <address>` from PATH, detached:
// the program neither waits for it nor sees how it ends. False when xdg-email is not
// installed or cannot be started.
bool composeMailWithAttachment(const QString& address, const QString& subject, const QString& attachment);

} // namespace platform
