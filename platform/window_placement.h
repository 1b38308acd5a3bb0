// Centring a window, frame included, on a screen the first time it is shown; afterwards it
// keeps the place the user or the window manager gives it.
#pragma once

#include <functional>

class QScreen;
class QWidget;

namespace platform {

// screen is asked at the first showing; no screen means the primary one.
void centreWhenFirstShown(QWidget& window, std::function<QScreen*()> screen);

} // namespace platform
