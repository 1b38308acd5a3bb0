// The frame that the window manager puts around a window.
#pragma once

#include <QMargins>

class QWidget;

namespace platform {

// On X11 the frame as the window manager announces it (_NET_FRAME_EXTENTS): Qt's own figure
// can trail the framing of a newly mapped window. Elsewhere Qt's figure. Empty before the
// window is framed and where there is no frame.
QMargins windowFrame(const QWidget& window);

} // namespace platform
