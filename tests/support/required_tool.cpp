/*
 * Searches PATH and ends the test program through qFatal when nothing is found, so callers never
 * get an empty path.
 */
#include "support/required_tool.h"

#include <QStandardPaths>

namespace support {

QString requiredTool(const char* name)
{
    const QString program = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (program.isEmpty())
        qFatal("%s is missing; it is in the Debian package list of the tests", name);
    return program;
}

} // namespace support
