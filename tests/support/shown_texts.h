// What a window or dialog shows in words: the texts of its visible buttons and labels and the
// titles of its group boxes, for tests that check the language or a caption.
#pragma once

#include <QStringList>

class QWidget;

namespace support {

// In the order of the widget tree; empty texts left out.
QStringList shownTexts(const QWidget* window);

} // namespace support
