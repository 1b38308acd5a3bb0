// Failures the user is told about and the general error handler: a failed file operation or
// print job stops the handler that ran it, and the user is told in a message box.
#pragma once

#include <QString>

#include <exception>
#include <stdexcept>

namespace platform {

// A failure with the text the user is shown: "Cannot create file temp/dane.dat", or what went
// wrong with the printer; details, where there are any, say what the system reported. Inline,
// so that the printing library (printing/fax_printing.h) raises it without linking this one.
class ReportedError : public std::runtime_error {
public:
    explicit ReportedError(const QString& message, const QString& details = QString())
        : std::runtime_error(message.toStdString())
        , m_message(message)
        , m_details(details)
    {
    }
    QString message() const { return m_message; }
    QString details() const { return m_details; }

private:
    QString m_message;
    QString m_details;
};

[[noreturn]] void failCannotCreate(const QString& path);
[[noreturn]] void failCannotOpen(const QString& path);

// The general error handler: a modal message box captioned with the application title, the
// details behind its button "Show Details..." where there are any.
void reportError(const QString& message, const QString& details = QString());

// Runs an event handler. An error stops it where it was raised (its earlier steps stay
// done) and goes to the general error handler, so that no exception unwinds through Qt.
template <typename Handler>
void guarded(Handler&& handler)
{
    try {
        handler();
    } catch (const ReportedError& error) {
        reportError(error.message(), error.details());
    } catch (const std::exception& error) {
        // Nothing of ours: the library's own failures, which carry no text of ours.
        reportError(QString::fromLocal8Bit(error.what()));
    }
}

} // namespace platform
