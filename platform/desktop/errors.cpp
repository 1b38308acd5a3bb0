/*
 * Turns a failed file operation into a ReportedError carrying its path, and shows errors over
 * whichever window of the application is active.
 */
#include "platform/desktop/errors.h"

#include "platform/desktop/messages.h"

#include <QApplication>

namespace platform {

void failCannotCreate(const QString& path)
{
    throw ReportedError(QStringLiteral("Cannot create file ") + path);
}

void failCannotOpen(const QString& path)
{
    throw ReportedError(QStringLiteral("Cannot open file ") + path);
}

void reportError(const QString& message, const QString& details)
{
    showError(QApplication::activeWindow(), message, details);
}

} // namespace platform
