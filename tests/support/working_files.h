// The order's working files, where a program started in the test's scratch folder writes them.
// Written out here rather than taken from the program, so that a wrong path in the program fails
// the tests.
#pragma once

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>

namespace support {

inline const QString summaryFile = QStringLiteral("temp/zamowienie.dat");
inline const QString customerFile = QStringLiteral("temp/dane.dat");
inline const QString faxFile = QStringLiteral("temp/gotowe_zamowienie.rtf");
// Written only when the fax is sent by e-mail, a PDF of its own for each sending:
// temp/Zamowienie-<company or name>-<yyyy-MM-dd-HHmm>[-n].pdf.
inline const QString mailedPdfPattern = QStringLiteral("Zamowienie-*.pdf");

// Every mailed PDF in temp/, as "temp/<name>", by name.
inline QStringList mailedPdfFiles()
{
    QStringList files;
    for (const QString& name : QDir(QStringLiteral("temp")).entryList({mailedPdfPattern}, QDir::Files, QDir::Name))
        files << QStringLiteral("temp/") + name;
    return files;
}

// The PDF mailed last, by the time it was written; empty when none was.
inline QString lastMailedPdf()
{
    const QFileInfoList files = QDir(QStringLiteral("temp")).entryInfoList({mailedPdfPattern}, QDir::Files, QDir::Time);
    return files.isEmpty() ? QString() : QStringLiteral("temp/") + files.constFirst().fileName();
}

} // namespace support
