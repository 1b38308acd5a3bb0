// The working files that hold the order in progress. A file counts once this run has written
// it: one that could not be replaced still holds an earlier order, which must not reach the fax.
#pragma once

#include <QSet>
#include <QString>

namespace platform {
class RichEdit;
} // namespace platform

namespace order {

class CurrentWorkingFiles {
public:
    // Saves the area to the file. Until that succeeds the file does not count.
    void save(const platform::RichEdit& area, const char* path);
    // Loads the file into the area. A file that does not count raises "Cannot open file <path>"
    // as a missing one does.
    void load(platform::RichEdit& area, const char* path) const;

private:
    QSet<QString> m_current;
};

} // namespace order
