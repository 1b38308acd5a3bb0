// Whether a control shows that it has the focus, and a frame that shows it. As on today's
// desktops, only focus that came from the keyboard is shown: the focus a window gives at
// start-up or a click gives shows nothing.
#pragma once

#include <Qt>

class QWidget;

namespace platform {

class FocusCue {
public:
    // Takes the reason of each focus-in event of the control.
    void focusIn(Qt::FocusReason reason);
    bool shown() const { return m_shown; }

private:
    bool m_shown = false;
};

// Frames every control of the window that Tab can reach, while it has focus that came from the
// keyboard: a frame in the highlight colour along the control's edge, over whatever the
// control draws, so that it shows alike on every kind of control, also where the style's own
// sign is faint (a tool button, whose picture covers it) or missing (a read-only text area).
// The controls of a window share one cue: focus that the window moves itself after a key shows,
// after a click it does not. Controls added to the window later are not framed.
void frameKeyboardFocus(QWidget& window);

} // namespace platform
