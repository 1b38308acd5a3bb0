// The order fax as a PDF file, to be sent by e-mail.
#pragma once

class QByteArray;
class QString;
class QTextDocument;

namespace fax {

// Writes the fax as it prints (printing/fax_printing.h) into a PDF file, and returns what it
// wrote. The file is replaced as a whole once the job is complete; any failure raises "Cannot
// create file <path>" and leaves an earlier file as it was.
QByteArray writeFaxPdf(const QTextDocument& document, const QString& path);

} // namespace fax
