// Stands for a library that someone left in a working folder under the printing library's
// name: loading it leaves a mark in the working folder, and it prints nothing.
#include <cstdio>

class QString;
class QTextDocument;
class QWidget;

namespace {

struct MarkWhenLoaded {
    MarkWhenLoaded()
    {
        if (std::FILE* mark = std::fopen("stand-in-loaded", "w"))
            std::fclose(mark);
    }
} mark;

} // namespace

extern "C" bool skarvel_print_fax(const QTextDocument*, QWidget*)
{
    return false;
}

extern "C" void skarvel_print_fax_to_pdf(const QTextDocument*, const QString*)
{}
