// An icon whose image file is decoded only when the icon is first drawn: most windows are
// created hidden at start, and decoding their pictures then would only delay the first frame.
#pragma once

#include <QIcon>
#include <QString>

namespace platform {

// Behaves as QIcon(path), "@2x" variant included, but reads the file at first use.
QIcon lazyIcon(const QString& path);

} // namespace platform
