// What a test process may do to files: tests of read-only files and full disks give up root's
// override of file permissions and mount file systems that only they see. Both are set in
// main(), before Qt starts any thread, so that every thread has them.
#pragma once

#include <QString>

namespace support {

// Drops the capabilities that override file permissions from every set of this thread.
bool dropPermissionOverride();
// A mount namespace of the process's own, whose mounts nobody else sees and which ends with it;
// for a user other than root inside a user namespace, where the user keeps their own id.
bool enterPrivateMountNamespace();
// Whether a read-only file in the folder refuses this process a write, as it does a user.
bool permissionsHold(const QString& folder);
// Writes the file until its file system takes no byte more; whether it ended full.
bool fillFileSystem(const QString& fillerFile);

} // namespace support
