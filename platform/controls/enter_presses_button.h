// Enter and keypad Enter press a focused button as Space does, the convention that the
// program's users know from their desktops; Qt keeps Enter for a dialog's default button.
// Not QPushButton::setAutoDefault: an auto-default button also takes a held Enter's repeats and
// Enter with Ctrl or Shift, and shows as the window's default button while it has the focus.
// QToolButton has no such property.
#pragma once

class QAbstractButton;

namespace platform {

void pressOnEnter(QAbstractButton& button);

} // namespace platform
