// The working files that hold the order in progress. A file counts once this run has written
// it: one that could not be replaced still holds an earlier order, which must not reach the fax.
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace platform {
class RichEdit;
} // namespace platform

namespace fax {

class CurrentWorkingFiles {
public:
    // Saves the area to the file. Until that succeeds the file does not count.
    void save(const platform::RichEdit& area, const char* path);
    // The file's lines. A file that does not count raises "Cannot open file <path>" as a
    // missing one does.
    QStringList lines(const char* path) const;
    // Loads the file into the area, with the same check.
    void load(platform::RichEdit& area, const char* path) const;

private:
    QString currentFile(const char* path) const;

    QSet<QString> m_current;
};

} // namespace fax
