#include "platform/text/windows1250.h"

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

QString firstOutsideWindows1250(const QString& text)
{
    if (fitsWindows1250(text))
        return {};
    for (qsizetype i = 0; i < text.size();) {
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const QString character = text.mid(i, pair ? 2 : 1);
        if (!fitsWindows1250(character))
            return character;
        i += character.size();
    }
    return {};
}

} // namespace platform
