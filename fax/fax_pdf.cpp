#include "fax/fax_pdf.h"

#include "fax/print_support.h"
#include "platform/desktop/errors.h"
#include "platform/text/text_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace fax {

QByteArray writeFaxPdf(const QTextDocument& document, const QString& path)
{
    // A printer writes only to a file name of its own, so the job goes to a scratch file
    // first; only a complete job replaces the PDF. Where the temporary folder named by the
    // environment is missing, Qt would put the scratch folder in the root folder.
    const QString scratchSpace = QDir::tempPath();
    if (scratchSpace.isEmpty())
        platform::failCannotCreate(path);
    const QTemporaryDir scratch(scratchSpace + QStringLiteral("/skarvel-XXXXXX"));
    if (!scratch.isValid())
        platform::failCannotCreate(path);
    const QString jobFile = scratch.filePath(QStringLiteral("faks.pdf"));
    try {
        printToPdf(document, jobFile);
    } catch (const platform::ReportedError&) {
        platform::failCannotCreate(path);
    }
    // The PDF engine does not report a write that failed part way, a full scratch disk say;
    // a complete PDF ends with its end-of-file marker.
    QFile job(jobFile);
    const QByteArray bytes = job.open(QIODevice::ReadOnly) ? job.readAll() : QByteArray();
    if (job.error() != QFileDevice::NoError || !bytes.trimmed().endsWith("%%EOF"))
        platform::failCannotCreate(path);
    platform::writeFileAtomically(path, bytes);
    return bytes;
}

} // namespace fax
