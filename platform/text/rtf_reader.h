// A document that rtfDocument (platform/text/rtf_writer.h) wrote, read back: its font and its
// paragraphs as they were written, so that a stored fax is shown and printed as it was saved.
#pragma once

#include "platform/text/rtf_writer.h"

#include <QByteArray>

#include <optional>

namespace platform {

struct RtfContent {
    RtfFont font;
    QList<RtfParagraph> paragraphs;
};

// None for bytes that rtfDocument did not write: another program's RTF, a damaged file.
std::optional<RtfContent> readRtfDocument(const QByteArray& bytes);

} // namespace platform
