/*
 * Builds the fonts from lists of families, of which Qt takes the first installed.
 */
#include "platform/controls/fonts.h"

#include <QStringList>

namespace platform {

namespace {

constexpr int windowFontPixels = 11;

} // namespace

QFont windowFont()
{
    QFont font;
    font.setFamilies(
        {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    // Guides the choice of a face when none of the families is installed.
    font.setStyleHint(QFont::SansSerif);
    // Pixels, unlike points, do not scale with the screen's dots per inch.
    font.setPixelSize(windowFontPixels);
    return font;
}

QFont fixedPitchFont(int pointSize)
{
    QFont font;
    font.setFamilies(
        {QStringLiteral("Lucida Console"), QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPointSize(pointSize);
    return font;
}

} // namespace platform
