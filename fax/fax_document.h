// The order fax: the paragraphs, indents and formats of the document that the wizard's last
// page shows, built from the recipient settings and the two working files, or from their lines
// as the order history keeps them.
#pragma once

#include <QStringList>

namespace platform {
class RichEdit;
} // namespace platform

namespace fax {

class CurrentWorkingFiles;

// Clears the area and builds the fax in it, reading each working file whole. A file that cannot be read stops the build there with "Cannot open file <path>".
void buildFaxDocument(platform::RichEdit& fax, const CurrentWorkingFiles& files);

// Clears the area and builds the same fax from the lines that the two working files held.
void buildFaxDocument(platform::RichEdit& fax, const QStringList& customerLines, const QStringList& summaryLines);

} // namespace fax
