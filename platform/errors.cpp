/*
 * Turns a path that cannot be created or opened into an exception with a readable message, and
 * shows error messages over the active window.
 */
#include "platform/errors.h"

#include "platform/messages.h"

#include <QApplication>

namespace platform {

// what() gives the text as UTF-8 bytes; message() returns the QString unchanged.
ReportedError::ReportedError(const QString& message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

QString ReportedError::message() const
{
    return m_message;
}

void failCannotCreate(const QString& path)
{
    throw ReportedError(QStringLiteral("Cannot create file ") + path);
}

void failCannotOpen(const QString& path)
{
    throw ReportedError(QStringLiteral("Cannot open file ") + path);
}

void reportError(const QString& message)
{
    showError(QApplication::activeWindow(), message);
}

} // namespace platform
