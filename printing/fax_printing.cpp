#include "printing/fax_printing.h"

#include "platform/controls/rich_edit.h"
#include "platform/desktop/errors.h"
#include "platform/text/fax_page.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

namespace printing {

namespace {

constexpr qreal pointsPerInch = 72.0;

PrintDialog& printDialog()
{
    static PrintDialog dialog;
    return dialog;
}

[[noreturn]] void failPrinting(const char* message)
{
    throw platform::ReportedError(QString::fromUtf8(message));
}

// A layout takes paragraph margins in the pixels of its device; the indents are kept in
// points, so the printer's pixels are worked out from them.
void setIndentsFor(QTextDocument& document, const QPaintDevice& device)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        format.setLeftMargin(platform::RichEdit::paragraphIndent(format) * device.logicalDpiX() / pointsPerInch);
        QTextCursor(block).setBlockFormat(format);
    }
}

// Qt's dialog on a CUPS system shows its page range, odd/even page set and "Pages" field even
// with the range option off, and sets them again each time it is shown; the fax always prints
// whole, so the group is hidden once the dialog is on screen.
class FaxPrintDialog : public QPrintDialog {
public:
    using QPrintDialog::QPrintDialog;

    void setVisible(bool visible) override
    {
        QPrintDialog::setVisible(visible);
        if (!visible)
            return;
        if (auto* pageChoice = findChild<QWidget*>(QStringLiteral("gbPrintRange")))
            pageChoice->hide();
    }
};

// The pages of the document that the user asked for, numbered from 1: all of them unless a
// dialog that could not hide its page range handed one over.
QList<int> chosenPages(const QPrinter& printer, int pageCount)
{
    const QPageRanges range = printer.pageRanges();
    QList<int> pages;
    for (int page = 1; page <= pageCount; ++page) {
        if (range.isEmpty() || range.contains(page))
            pages.append(page);
    }
    return pages;
}

void drawPage(QPainter& painter, const QTextDocument& document, int page)
{
    const QSizeF pageSize = document.pageSize();
    const QRectF view(QPointF(0, page * pageSize.height()), pageSize);
    painter.save();
    painter.translate(0, -view.top());
    painter.setClipRect(view);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = view;
    // The screen's text colour need not suit paper.
    context.palette.setColor(QPalette::Text, Qt::black);
    document.documentLayout()->draw(&painter, context);
    painter.restore();
}

} // namespace

bool runPrintDialog(QPrinter& printer, QWidget* parent)
{
    if (printDialog())
        return printDialog()(printer, parent);
    // Owned by the wizard, so that opening it does not count as turning to another window.
    FaxPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("PrintDialog1"));
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    return dialog.exec() == QDialog::Accepted;
}

void setPrintDialog(PrintDialog dialog)
{
    printDialog() = std::move(dialog);
}

void printFax(const QTextDocument& document, QPrinter& printer)
{
    printer.setDocName(QStringLiteral("Zamowienie"));
    if (!printer.isValid())
        failPrinting("Wybrana drukarka jest niedostępna.");

    // A copy laid out for the printer: the page is the printable area, and without a margin of
    // the document's own the text starts at its top left corner.
    const std::unique_ptr<QTextDocument> copy(document.clone());
    copy->documentLayout()->setPaintDevice(&printer);
    setIndentsFor(*copy, printer);
    copy->setDocumentMargin(0);
    copy->setPageSize(printer.pageRect(QPrinter::DevicePixel).size());

    // A range that holds no page of the fax prints nothing, as Qt's own printing does.
    const QList<int> pages = chosenPages(printer, copy->pageCount());
    if (pages.isEmpty())
        return;
    QPainter painter;
    if (!painter.begin(&printer))
        failPrinting("Nie można rozpocząć drukowania.");
    for (const int page : pages) {
        if (page != pages.first())
            printer.newPage();
        drawPage(painter, *copy, page - 1);
    }
    if (!painter.end())
        failPrinting("Nie można zakończyć drukowania.");
}

} // namespace printing

bool skarvel_print_fax(const QTextDocument* document, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!printing::runPrintDialog(printer, parent))
        return false;
    printing::printFax(*document, printer);
    return true;
}

void skarvel_print_fax_to_pdf(const QTextDocument* document, const QString* fileName)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(*fileName);
    printer.setPageLayout(QPageLayout(QPageSize(platform::faxPageSize), QPageLayout::Portrait,
                                      platform::faxPageMarginsMillimetres, QPageLayout::Millimeter));
    printing::printFax(*document, printer);
}
