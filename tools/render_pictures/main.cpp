// render_pictures: draws every picture of the program into the resource folder given as its
// argument and writes the matching resources.qrc there.
#include "tools/render_pictures/about_box.h"
#include "tools/render_pictures/icons.h"
#include "tools/render_pictures/look.h"
#include "tools/render_pictures/picture_set.h"
#include "tools/render_pictures/start_screen.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    // Pictures are drawn off screen; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: render_pictures RESOURCE_FOLDER\n");
        return 2;
    }
    look::requireFonts();

    PictureSet pictures(QString::fromLocal8Bit(argv[1]));
    renderStartScreen(pictures);
    renderAboutBox(pictures);
    renderToolBarPictures(pictures);
    renderMenuPictures(pictures);
    renderIcons(pictures);
    pictures.writeQrc(QStringLiteral("resources.qrc"));
    return 0;
}
