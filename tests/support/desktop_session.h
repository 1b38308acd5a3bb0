// For the desktop tests, which run on a private X server with a window manager
// (tests/desktop/with-window-manager.sh): real input through the X server, and screenshots.
#pragma once

#include <QString>
#include <QStringList>

namespace support {

// Runs xdotool, which sends real key and mouse events through the X server; false where it fails.
bool xdotool(const QStringList& arguments);
// What xdotool prints, line by line; nothing where it fails.
QStringList xdotoolLines(const QStringList& arguments);
// What the screen shows once the windows have painted, as screenshots/<name>.png in the current
// folder.
void saveScreenshot(const QString& name);

} // namespace support
