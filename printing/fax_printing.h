// Printing the order fax: the system print dialog that asks for a printer, and one print job
// that lays the document out over the printable area of the page, on paper or into a PDF file.
// A library of its own, which the program loads at its first print (fax/print_support.h);
// tests and tools link it.
#pragma once

#include <functional>

class QPrinter;
class QString;
class QTextDocument;
class QWidget;

namespace printing {

// Asks the user for a printer and its settings; false when the user cancels.
using PrintDialog = std::function<bool(QPrinter& printer, QWidget* parent)>;

// The system print dialog, owned by parent, without page range, selection or printing to
// a file; tests put a dialog of their own in its place. An empty one brings it back.
bool runPrintDialog(QPrinter& printer, QWidget* parent);
void setPrintDialog(PrintDialog dialog);

// Prints the document as one job titled "Zamowienie", laid out over the whole printable
// area with no margins of its own and continued on further pages as needed. Only the pages
// of a range that the printer carries are printed. A printer that is not valid or cannot
// start the job raises an error for the general error handler.
void printFax(const QTextDocument& document, QPrinter& printer);

} // namespace printing

// What "Drukuj..." does: asks for a printer with runPrintDialog, then prints the document with
// printFax; false when the user cancelled. The name under which the program looks it up.
extern "C" bool skarvel_print_fax(const QTextDocument* document, QWidget* parent);

// The same print job into a PDF file, on the fax's page (platform/text/fax_page.h): A4, whose
// printable area ends 15 mm from each edge. Failures raise the errors of printFax.
extern "C" void skarvel_print_fax_to_pdf(const QTextDocument* document, const QString* fileName);
