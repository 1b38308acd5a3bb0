// The order's working files, where a program started in the test's scratch folder writes them.
// Written out here rather than taken from the program, so that a wrong path in the program fails
// the tests.
#pragma once

#include <QString>
#include <QStringList>

namespace support {

inline const QString summaryFile = QStringLiteral("temp/zamowienie.dat");
inline const QString customerFile = QStringLiteral("temp/dane.dat");
inline const QString faxFile = QStringLiteral("temp/gotowe_zamowienie.rtf");
// Written only when the fax is sent by e-mail.
inline const QString pdfFile = QStringLiteral("temp/gotowe_zamowienie.pdf");

} // namespace support
