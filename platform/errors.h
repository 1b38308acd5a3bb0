// File failures and the general error handler: a failed file operation stops the handler
// that ran it, and the user is told in a message box.
#pragma once

#include <QString>

#include <exception>
#include <stdexcept>

namespace platform {

class FileError : public std::runtime_error {
public:
    explicit FileError(const QString& message);
    QString message() const;

private:
    QString m_message;
};

[[noreturn]] void failCannotCreate(const QString& path);
[[noreturn]] void failCannotOpen(const QString& path);

// The general error handler: a modal message box captioned with the application title.
void reportError(const QString& message);

// Runs an event handler. An error stops it where it was raised (its earlier steps stay
// done) and goes to the general error handler, so that no exception unwinds through Qt.
template <typename Handler>
void guarded(Handler&& handler)
{
    try {
        handler();
    } catch (const FileError& error) {
        reportError(error.message());
    } catch (const std::exception& error) {
        reportError(QString::fromLocal8Bit(error.what()));
    }
}

} // namespace platform
