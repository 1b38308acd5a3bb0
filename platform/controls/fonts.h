// The window fonts, with fallbacks of the same metrics that Debian ships.
#pragma once

#include <QFont>

namespace platform {

// "MS Sans Serif", 8 point at 96 dots per inch, that is 11 pixels high.
QFont windowFont();
// "Lucida Console" or the nearest fixed-pitch face.
QFont fixedPitchFont(int pointSize);

} // namespace platform
