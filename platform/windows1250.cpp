#include "platform/windows1250.h"

#include <QStringEncoder>

namespace platform {

bool fitsWindows1250(const QString& text)
{
    QStringEncoder encoder("windows-1250");
    encoder.encode(text);
    return encoder.isValid() && !encoder.hasError();
}

QValidator::State Windows1250Validator::validate(QString& input, int&) const
{
    return fitsWindows1250(input) ? Acceptable : Invalid;
}

} // namespace platform
