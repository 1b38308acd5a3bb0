#include "order/print_support.h"

#include "platform/errors.h"

#include <QCoreApplication>
#include <QFile>

#include <dlfcn.h>

namespace order {

namespace {

constexpr const char* printingLibrary = "libskarvel-printing.so";

// Beside the program, where it is built and installed; tests and tools that link the library
// find it by its name. It stays loaded for the rest of the run.
void* loadPrinting()
{
    const QString besideProgram = QCoreApplication::applicationDirPath() + u'/' + QLatin1String(printingLibrary);
    void* library = dlopen(QFile::encodeName(besideProgram).constData(), RTLD_NOW);
    return library ? library : dlopen(printingLibrary, RTLD_NOW);
}

template <typename Function>
Function printingEntry(const char* name)
{
    static void* const library = loadPrinting();
    void* entry = library ? dlsym(library, name) : nullptr;
    if (!entry)
        throw platform::ReportedError(QStringLiteral("Nie można uruchomić drukowania."));
    return reinterpret_cast<Function>(entry);
}

} // namespace

void printWithDialog(const QTextDocument& document, QWidget* parent)
{
    using Print = void (*)(const QTextDocument*, QWidget*);
    printingEntry<Print>("skarvel_print_fax")(&document, parent);
}

void printToPdf(const QTextDocument& document, const QString& fileName)
{
    using PrintToPdf = void (*)(const QTextDocument*, const QString*);
    printingEntry<PrintToPdf>("skarvel_print_fax_to_pdf")(&document, &fileName);
}

} // namespace order
