// skarvel_demo: shows what Skarvel does without a display. It runs the program's windows
// headless, places the typical order by clicks and typing, and leaves in the given folder a
// screenshot of every window and wizard page, the order's working files (in temp/, where the
// program writes them) and the fax printed to a PDF file.
#include "app/program.h"
#include "app/start_window.h"
#include "fax/fax_document.h"
#include "fax/working_files.h"
#include "printing/fax_printing.h"
#include "tools/demo/typical_order.h"
#include "tools/demo/user_drive.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QPrinter>
#include <QTest>
#include <QWidget>

#include <cstdio>

namespace {

// Saves what the window shows as <folder>/<number>-<step>.png, numbered in the order shown.
class Screenshots {
public:
    explicit Screenshots(QDir folder)
        : m_folder(std::move(folder))
    {
    }

    void take(const char* step, QWidget& window)
    {
        const QString name =
            QStringLiteral("%1-%2.png").arg(++m_count, 2, 10, QLatin1Char('0')).arg(QLatin1String(step));
        // The pointer rests in a corner, so that no button shows the hover of the last click.
        QTest::mouseMove(&window, QPoint(window.width() - 1, window.height() - 1));
        if (!window.grab().save(m_folder.filePath(name)))
            throw drive::DriveError("cannot save " + name.toStdString());
        std::printf("%s\n", qPrintable(name));
    }

private:
    QDir m_folder;
    int m_count = 0;
};

// The print dialog's part, as a user who picked a PDF printer and confirmed.
void printToPdf(const QString& fileName)
{
    printing::setPrintDialog([fileName](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(fileName);
        return true;
    });
}

// One run serves one plant type, so each of the other two plant windows gets a run of its own.
void showOtherPlant(Screenshots& screenshots, const char* picture, const char* plantWindow, const char* step)
{
    app::Program program([] {});
    program.startWindow()->show();
    screenshots.take(step, drive::openPlantWindow(picture, plantWindow));
}

void placeOrderAndPrint(Screenshots& screenshots, const QString& pdfFile)
{
    app::Program program([] {});
    program.startWindow()->show();
    drive::placeTypicalOrder([&](const char* step, QWidget& window) { screenshots.take(step, window); });
    drive::click(drive::window("zamow_form"), "drukuj_bt");
    if (!QFileInfo(pdfFile).size())
        throw drive::DriveError("the fax was not printed");
    drive::chooseMenu(drive::window("Form1"), QStringLiteral("&Plik"), QStringLiteral("Historia zamówień..."));
    screenshots.take("order-history", drive::window("HistoriaZamowien"));
}

// Only what a demo leaves goes, so that no stale file passes for this run's.
void removeEarlierDemo(const QDir& folder)
{
    for (const QString& name :
         folder.entryList({QStringLiteral("[0-9][0-9]-*.png"), QStringLiteral("fax.pdf")}, QDir::Files))
        QFile::remove(folder.filePath(name));
    for (const char* workingFile : {fax::summaryFilePath, fax::customerDataFilePath, fax::faxFilePath})
        QFile::remove(folder.filePath(QString::fromLatin1(workingFile)));
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
        return 2;
    }
    // The program's working folder, with the temp/ it expects.
    QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("temp")) || !QDir::setCurrent(folder.path())) {
        std::fprintf(stderr, "cannot prepare %s\n", argv[1]);
        return 1;
    }
    folder.makeAbsolute();
    removeEarlierDemo(folder);

    QApplication application(argc, argv);
    // As the program itself starts.
    QApplication::setApplicationName(QStringLiteral("Skarvel"));
    QApplication::setQuitOnLastWindowClosed(false);
    const QString pdfFile = folder.filePath(QStringLiteral("fax.pdf"));
    printToPdf(pdfFile);

    Screenshots screenshots(folder);
    try {
        placeOrderAndPrint(screenshots, pdfFile);
        showOtherPlant(screenshots, "Image11", "mroznia_form", "cold-store");
        showOtherPlant(screenshots, "Image10", "chiller_form", "chiller");
    } catch (const drive::DriveError& error) {
        std::fprintf(stderr, "demo stopped: %s\n", error.what());
        return 1;
    }
    std::printf("fax.pdf\ntemp/\n");
    return 0;
}
