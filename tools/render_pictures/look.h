// The shared look of every picture: one palette and the fonts used for drawn text.
#pragma once

#include <QColor>
#include <QFont>

namespace look {

// The about box's window colour; pictures that border on it use exactly this navy.
inline const QColor windowNavy{0x00, 0x00, 0x80};
inline const QColor deepNavy{0x0a, 0x1f, 0x5c};
inline const QColor steel{0x2b, 0x62, 0xa8};
inline const QColor steelLight{0x7f, 0xa8, 0xd8};
inline const QColor frost{0xd6, 0xe5, 0xf5};
inline const QColor ice{0xf1, 0xf6, 0xfc};
inline const QColor ink{0x12, 0x24, 0x4a};
inline const QColor softInk{0x4a, 0x5f, 0x80};
inline const QColor link{0x14, 0x4a, 0xa8};
inline const QColor onNavy{0xff, 0xff, 0xff};
inline const QColor onNavySoft{0xc4, 0xd8, 0xf2};
inline const QColor buttonFace{0xef, 0xef, 0xef};

// Liberation Sans for ordinary text; DejaVu Sans Bold for the program title.
QFont textFont(int pixelSize, QFont::Weight weight = QFont::Normal);
QFont titleFont(int pixelSize);

// Stops the renderer when a font is missing, since a substitute would change every picture.
void requireFonts();

} // namespace look
