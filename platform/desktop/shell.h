// Hands a link text to the desktop: e-mail, web pages and files opened by the user's programs;
// and a new e-mail with a file attached, composed in the user's mail program.
#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace platform {

// Opens the link with the desktop's program for it (xdg-open) without waiting for it. A text
// with a scheme is taken as a URL; anything else is a path relative to the current directory
// at the moment of the call. Non-ASCII characters are sent percent-encoded as UTF-8. When the
// link cannot be opened (no xdg-open, or it ends with an error), the user is told so, with the
// address to open by hand.
void openLink(const QString& linkText);

// Starts `xdg-email --utf8 --subject <subject> --attach <attachment> <address>` from PATH
// without waiting for it. `failed` runs when the mail cannot be composed: at once when
// xdg-email is not installed, from the event loop when it cannot be started or ends with an
// error (no mail program found, or the one found failed).
void composeMailWithAttachment(const QString& address, const QString& subject, const QString& attachment,
                               std::function<void()> failed);

// Tests stand in for the desktop's programs: the opener receives every link instead of
// xdg-open. An empty opener brings xdg-open back.
using LinkOpener = std::function<void(const QUrl& url)>;
void setLinkOpener(LinkOpener opener);

} // namespace platform
