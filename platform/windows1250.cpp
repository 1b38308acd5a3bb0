#include "platform/windows1250.h"

#include <QStringEncoder>

namespace platform {

bool fitsWindows1250(const QString& text)
{
    // Stateless: a stateful encoder holds a lone surrogate at the end back for the next call
    // instead of reporting it, so such a text would pass.
    QStringEncoder encoder(windows1250, QStringConverter::Flag::Stateless);
    // The encoder works only when its result is taken.
    [[maybe_unused]] const QByteArray bytes = encoder.encode(text);
    return encoder.isValid() && !encoder.hasError();
}

QValidator::State Windows1250Validator::validate(QString& input, int&) const
{
    return fitsWindows1250(input) ? Acceptable : Invalid;
}

} // namespace platform
