// The order fax's printing (printing/fax_printing.h) is a library of its own, loaded at the
// first print: linked into the program, Qt's print support would be loaded and linked up at
// every start, before the start window's first frame.
#pragma once

class QString;
class QTextDocument;
class QWidget;

namespace fax {

// Both raise an error for the general error handler when the printing library cannot be
// loaded, and the errors of the print job.

// Asks for a printer and prints the document there; false when the user cancelled.
bool printWithDialog(const QTextDocument& document, QWidget* parent);

// Prints the document into a PDF file as it prints on paper.
void printToPdf(const QTextDocument& document, const QString& fileName);

} // namespace fax
