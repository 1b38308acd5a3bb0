// The start-up baseline: one empty window of the start window's size, with the same Qt and
// build flags, ended after its first frame in the same way as Skarvel's start-up.
#include "bench/first_frame.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(530, 291);
    window.show();
    quitAfterFirstFrame(window);
    return QApplication::exec();
}
