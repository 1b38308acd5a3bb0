// Typing key by key, as a keyboard sends the keys.
#pragma once

#include <QString>

class QWidget;

namespace support {

// One key per character: printable ASCII with its key code, a line break as Return, anything
// else (Polish letters, a character beyond the basic plane as its surrogate pair) as the text
// of one key, as a keyboard layout with that letter sends it.
void typeKeys(QWidget* target, const QString& text);

} // namespace support
