// LibreOffice run headless on a file, with a profile, home and caches of its own in the test's
// scratch folder, so that it neither reads nor changes the user's.
#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

namespace support {

// Converts the file to the format given ("pdf", "fods", ...) into the scratch folder, the
// import filter's options first where there are any; the file written, which is missing where
// LibreOffice failed (its output is logged). Runs under the C locale.
QString convertWithLibreOffice(const QDir& scratch, const QString& file, const QString& format,
                               const QStringList& importOptions = {});

} // namespace support
