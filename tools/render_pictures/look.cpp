// Fonts of the drawn text, pinned to installed families so renders are repeatable.
#include "tools/render_pictures/look.h"

#include <QFontDatabase>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace look {

namespace {

// The families that textFont and titleFont ask for; a family newly used by either must be added
// here, or requireFonts will not notice that it is missing.
constexpr const char* requiredFamilies[] = {"Liberation Sans", "DejaVu Sans"};

QFont font(const char* family, int pixelSize, QFont::Weight weight)
{
    QFont result(QString::fromLatin1(family));
    // Sized in pixels, not points, so the text keeps its proportion to the logical canvas whatever
    // density the image carries.
    result.setPixelSize(pixelSize);
    result.setWeight(weight);
    result.setStyleStrategy(QFont::PreferAntialias);
    result.setHintingPreference(QFont::PreferVerticalHinting);
    return result;
}

} // namespace

QFont textFont(int pixelSize, QFont::Weight weight)
{
    return font("Liberation Sans", pixelSize, weight);
}

QFont titleFont(int pixelSize)
{
    return font("DejaVu Sans", pixelSize, QFont::Bold);
}

void requireFonts()
{
    // The font database needs a living QGuiApplication, which is why main creates one before
    // calling this.
    const QStringList installed = QFontDatabase::families();
    for (const char* family : requiredFamilies) {
        if (!installed.contains(QString::fromLatin1(family))) {
            std::fprintf(stderr, "render_pictures: font family \"%s\" is not installed\n", family);
            std::exit(EXIT_FAILURE);
        }
    }
}

} // namespace look
