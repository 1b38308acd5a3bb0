// Enter and keypad Enter press a focused button as Space does, the convention that the
// program's users know from their desktops; Qt keeps Enter for a dialog's default button.
#pragma once

class QAbstractButton;

namespace platform {

void pressOnEnter(QAbstractButton& button);

} // namespace platform
