#include "platform/windows1250.h"

#include <QStringEncoder>

namespace platform {

bool fitsWindows1250(const QString& text)
{
    QStringEncoder encoder(windows1250);
    // The encoder works only when its result is taken.
    [[maybe_unused]] const QByteArray bytes = encoder.encode(text);
    return encoder.isValid() && !encoder.hasError();
}

QValidator::State Windows1250Validator::validate(QString& input, int&) const
{
    return fitsWindows1250(input) ? Acceptable : Invalid;
}

} // namespace platform
