#include "fax/fax_document.h"

#include "fax/current_working_files.h"
#include "fax/working_files.h"
#include "platform/controls/rich_edit.h"
#include "settings/contact_settings.h"

#include <QStringList>

#include <functional>

namespace fax {

namespace {

constexpr int headingPointSize = 50;
constexpr int textPointSize = 8;
constexpr int keepIndent = -1;

enum class FormatChange {
    None,
    Heading,      // insertion format 50 pt bold
    BoldText,     // insertion format 8 pt bold
    Bold,         // insertion format bold
    Plain,        // insertion format plain
    DefaultBold,  // default format 8 pt bold
    DefaultPlain, // default format 8 pt plain
};

// A working file whose lines the fax takes whole.
enum class WholeFile { None, CustomerData, Summary };

struct FaxParagraph {
    int indentPoints; // keepIndent leaves the indent in force
    FormatChange format;
    const char* prefix;
    const char* text;
    WholeFile wholeFile = WholeFile::None; // in place of the text
};

constexpr const char* dottedLine = "...................................................";

constexpr FaxParagraph faxParagraphs[] = {
    {keepIndent, FormatChange::None, "", ""},
    {5, FormatChange::Heading, "", "Fax"},
    {25, FormatChange::BoldText, "", ""},
    {keepIndent, FormatChange::None, "", "DO:"},
    {40, FormatChange::Plain, "", ""},
    {keepIndent, FormatChange::None, "", settings::order_recipient_name},
    {keepIndent, FormatChange::None, "", settings::order_recipient_street},
    {keepIndent, FormatChange::None, "", settings::order_recipient_town},
    {keepIndent, FormatChange::None, "Tel. ", settings::order_contact_phone},
    {keepIndent, FormatChange::None, "Fax. ", settings::order_contact_fax},
    {keepIndent, FormatChange::None, "e-mail: ", settings::company_contact_address},
    {keepIndent, FormatChange::None, "", " "},
    {25, FormatChange::Bold, "", "OD:"},
    {40, FormatChange::Plain, "", ""},
    {keepIndent, FormatChange::None, "", "", WholeFile::CustomerData},
    {keepIndent, FormatChange::None, "", ""},
    {25, FormatChange::DefaultBold, "", "Zamówienie:"},
    {40, FormatChange::DefaultPlain, "", "", WholeFile::Summary},
    {keepIndent, FormatChange::None, "", ""},
    {25, FormatChange::DefaultBold, "", "Uwagi:"},
    {40, FormatChange::DefaultPlain, "", ""},
    {keepIndent, FormatChange::None, "", dottedLine},
    {keepIndent, FormatChange::None, "", dottedLine},
    {keepIndent, FormatChange::None, "", dottedLine},
    {25, FormatChange::DefaultBold, "", ""},
    {keepIndent, FormatChange::None, "", ""},
    {keepIndent, FormatChange::None, "", "Data:                      Podpis zleceniodawcy:"},
};

void setDefaultFormat(platform::RichEdit& fax, bool bold)
{
    fax.setDefaultFormat(textPointSize, bold);
    // Text added here carries the plain insertion format of the sender block, which the
    // default format does not reach; the headings it marks bold are meant to print bold.
    fax.setInsertionBold(bold);
}

void applyFormat(platform::RichEdit& fax, FormatChange change)
{
    switch (change) {
    case FormatChange::None:
        break;
    case FormatChange::Heading:
        fax.setInsertionSize(headingPointSize);
        fax.setInsertionBold(true);
        break;
    case FormatChange::BoldText:
        fax.setInsertionSize(textPointSize);
        fax.setInsertionBold(true);
        break;
    case FormatChange::Bold:
        fax.setInsertionBold(true);
        break;
    case FormatChange::Plain:
        fax.setInsertionBold(false);
        break;
    case FormatChange::DefaultBold:
        setDefaultFormat(fax, true);
        break;
    case FormatChange::DefaultPlain:
        setDefaultFormat(fax, false);
        break;
    }
}

// The lines of a working file; asked for only when the fax reaches the file, so that a file
// that cannot be read stops the build there.
using FileLines = std::function<QStringList(WholeFile file)>;

void build(platform::RichEdit& fax, const FileLines& fileLines)
{
    fax.changeAtOnce([&] {
        fax.clearText();
        for (const FaxParagraph& paragraph : faxParagraphs) {
            if (paragraph.indentPoints != keepIndent)
                fax.setParagraphIndent(paragraph.indentPoints);
            applyFormat(fax, paragraph.format);
            // The file's lines as they stand, empty ones included, one paragraph each.
            if (paragraph.wholeFile != WholeFile::None)
                fax.addLines(fileLines(paragraph.wholeFile));
            else
                fax.addLine(QString::fromUtf8(paragraph.prefix) + QString::fromUtf8(paragraph.text));
        }
    });
}

} // namespace

void buildFaxDocument(platform::RichEdit& fax, const CurrentWorkingFiles& files)
{
    build(fax, [&](WholeFile file) {
        return files.lines(file == WholeFile::CustomerData ? customerDataFilePath : summaryFilePath);
    });
}

void buildFaxDocument(platform::RichEdit& fax, const QStringList& customerLines, const QStringList& summaryLines)
{
    build(fax, [&](WholeFile file) { return file == WholeFile::CustomerData ? customerLines : summaryLines; });
}

} // namespace fax
