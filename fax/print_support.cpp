#include "fax/print_support.h"

#include "platform/desktop/errors.h"

#include <QCoreApplication>
#include <QLibrary>

namespace fax {

namespace {

// From beside the program only, where it is built and installed (the package puts both in the
// program's folder under libexec). A library named without its folder would be looked for along
// the loader's search path, whose empty entries stand for the working folder. Programs of the
// build tree that link it, the tests and tools, have a link to it beside them, so that the one
// they link and the one loaded here are one. It stays loaded for the rest of the run.
QLibrary& printingLibrary()
{
    static QLibrary library(QCoreApplication::applicationDirPath() + QStringLiteral("/libskarvel-printing.so"));
    return library;
}

template <typename Function>
Function printingEntry(const char* name)
{
    QLibrary& library = printingLibrary();
    // Every symbol bound as it loads: a library that lacks one fails here, not at a call.
    library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    const QFunctionPointer entry = library.resolve(name);
    if (!entry)
        throw platform::ReportedError(QStringLiteral("Nie można uruchomić drukowania."), library.errorString());
    return reinterpret_cast<Function>(entry);
}

} // namespace

bool printWithDialog(const QTextDocument& document, QWidget* parent)
{
    using Print = bool (*)(const QTextDocument*, QWidget*);
    return printingEntry<Print>("skarvel_print_fax")(&document, parent);
}

void printToPdf(const QTextDocument& document, const QString& fileName)
{
    using PrintToPdf = void (*)(const QTextDocument*, const QString*);
    printingEntry<PrintToPdf>("skarvel_print_fax_to_pdf")(&document, &fileName);
}

} // namespace fax
