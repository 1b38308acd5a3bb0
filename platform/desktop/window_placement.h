// Where a window lies on its screen: centred, frame included, the first time it is shown, and
// afterwards where the user or the window manager puts it, unless widening it would push it
// off the screen; and a window brought to the front.
#pragma once

#include <functional>

class QScreen;
class QWidget;

namespace platform {

// screen is asked at the first showing; no screen means the primary one.
void centreWhenFirstShown(QWidget& window, std::function<QScreen*()> screen);
// The screen of the program's active window, where a window opened from it belongs; none when
// no window of the program is active.
QScreen* screenOfActiveWindow();

// Shows the window, un-minimised, raised, and makes it the active window.
void bringToFront(QWidget& window);

// Sets the window's outer width, frame included. Its left edge stays where the window, so
// widened, still lies whole on its screen's available area; otherwise the window moves left
// just enough (never past the area's left edge), and back to its place when it is narrowed
// again, unless the user has moved it meanwhile.
void setOuterWidthOnScreen(QWidget& window, int outerWidth);

} // namespace platform
