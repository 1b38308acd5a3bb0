/*
 * Keeps the set of paths written in this run and lets a read go ahead only for a path in it: save
 * adds to the set, and both reads pass through currentFile.
 */
#include "fax/current_working_files.h"

#include "platform/controls/rich_edit.h"
#include "platform/desktop/errors.h"
#include "platform/text/text_file.h"

namespace fax {

void CurrentWorkingFiles::save(const platform::RichEdit& area, const char* path)
{
    const QString file = QString::fromLatin1(path);
    // Taken out before the write: if saveToFile throws, the insert is not reached and later reads
    // of this path fail.
    m_current.remove(file);
    area.saveToFile(file);
    m_current.insert(file);
}

QStringList CurrentWorkingFiles::lines(const char* path) const
{
    return platform::readTextLines(currentFile(path));
}

void CurrentWorkingFiles::load(platform::RichEdit& area, const char* path) const
{
    area.loadFromFile(currentFile(path));
}

QString CurrentWorkingFiles::currentFile(const char* path) const
{
    const QString file = QString::fromLatin1(path);
    if (!m_current.contains(file))
        platform::failCannotOpen(file);
    return file;
}

} // namespace fax
