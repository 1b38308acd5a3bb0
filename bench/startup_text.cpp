// The start-up floor of any window that shows text: one window of the start window's size
// with one line in the window font, the same Qt and build flags, ended after its first frame
// in the same way as Skarvel's start-up. Showing text sets up the font database and matches
// the font, which the empty window never does.
#include "bench/first_frame.h"
#include "platform/controls/fonts.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(530, 291);
    window.setFont(platform::windowFont());
    auto* line = new QLabel(QStringLiteral("Agregat skraplający do klimatyzacji"));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(line);
    window.show();
    quitAfterFirstFrame(window);
    return QApplication::exec();
}
