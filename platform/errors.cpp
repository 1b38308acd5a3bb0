#include "platform/errors.h"

#include "platform/messages.h"

#include <QApplication>

namespace platform {

FileError::FileError(const QString& message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

QString FileError::message() const
{
    return m_message;
}

void failCannotCreate(const QString& path)
{
    throw FileError(QStringLiteral("Cannot create file ") + path);
}

void failCannotOpen(const QString& path)
{
    throw FileError(QStringLiteral("Cannot open file ") + path);
}

void reportError(const QString& message)
{
    showError(QApplication::activeWindow(), message);
}

} // namespace platform
