// The page that the order fax is laid out on, alike in the PDF printed from it and in its Rich
// Text Format document: A4, with room at each edge enough for the edge that any printer leaves
// blank. Header only, so that the printing library (printing/fax_printing.h) reads it without
// linking this one.
#pragma once

#include <QMarginsF>
#include <QPageSize>

namespace platform {

inline constexpr QPageSize::PageSizeId faxPageSize = QPageSize::A4;
inline constexpr QMarginsF faxPageMarginsMillimetres{15, 15, 15, 15};

} // namespace platform
