// The Windows-1250 code page of the working files: which texts it can hold.
#pragma once

#include <QString>

namespace platform {

// The code page's name for QStringEncoder and QStringDecoder.
inline constexpr char windows1250[] = "windows-1250";

// True when every character of text has a Windows-1250 byte.
bool fitsWindows1250(const QString& text);

// The first character of text that has no Windows-1250 byte (a character outside the basic
// plane whole, with both its code units); empty when every character has one.
QString firstOutsideWindows1250(const QString& text);

} // namespace platform
