// Whether a control shows that it has the focus. As on today's desktops, only focus that came
// from the keyboard is shown: the focus a window gives at start-up or a click gives shows nothing.
#pragma once

#include <Qt>

namespace platform {

class FocusCue {
public:
    // Takes the reason of each focus-in event of the control.
    void focusIn(Qt::FocusReason reason);
    bool shown() const { return m_shown; }

private:
    bool m_shown = false;
};

} // namespace platform
