#include "platform/focus_cue.h"

namespace platform {

void FocusCue::focusIn(Qt::FocusReason reason)
{
    switch (reason) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        m_shown = true;
        break;
    // Focus coming back with its window or after a popup shows as it did before it left.
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
        break;
    default:
        m_shown = false;
        break;
    }
}

} // namespace platform
