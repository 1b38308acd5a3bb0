// The order wizard's working files, relative to the current directory. The folder is the
// user's to provide: the program never creates it.
#pragma once

namespace fax {

inline constexpr const char* workingFolder = "temp";
inline constexpr const char* summaryFilePath = "temp/zamowienie.dat";
inline constexpr const char* customerDataFilePath = "temp/dane.dat";
inline constexpr const char* faxFilePath = "temp/gotowe_zamowienie.rtf";
// The fax as a PDF file, written only when the user sends it by e-mail, has a name of its own
// for each order (fax/mailed_fax_name.h).

} // namespace fax
