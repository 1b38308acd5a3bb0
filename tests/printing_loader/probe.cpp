// Prints a one-line document into the PDF file that its argument names through the wizard's
// printing, as the program prints, and writes what the user is told: the text of each message
// and its details.
#include "fax/print_support.h"
#include "platform/desktop/errors.h"
#include "platform/desktop/messages.h"

#include <QApplication>
#include <QTextDocument>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    platform::setMessagePresenter([](QWidget*, const QString&, const QString& text, const QString& details) {
        std::printf("message: %s\ndetails: %s\n", text.toUtf8().constData(), details.toUtf8().constData());
    });
    const QTextDocument document(QStringLiteral("Fax"));
    platform::guarded([&] { fax::printToPdf(document, application.arguments().value(1)); });
    return 0;
}
