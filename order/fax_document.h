// The order fax: the paragraphs, indents and formats of the document that the wizard's last
// page shows, built from the recipient settings and the two working files.
#pragma once

namespace platform {
class RichEdit;
} // namespace platform

namespace order {

class CurrentWorkingFiles;

// Clears the area and builds the fax in it, reading each working file whole through the
// buffer. A file that cannot be read stops the build there with "Cannot open file <path>".
void buildFaxDocument(platform::RichEdit& fax, platform::RichEdit& buffer, const CurrentWorkingFiles& files);

} // namespace order
