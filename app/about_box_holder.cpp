// Lifecycle of the about box behind a program-wide reference.
#include "app/about_box_holder.h"

#include "app/about_box.h"

#include <QPointer>

namespace app {

namespace {

QPointer<TAboutBox> aboutBoxReference;

} // namespace

void createAboutBox()
{
    if (aboutBoxReference)
        return;
    auto* box = new TAboutBox;
    aboutBoxReference = box;
    // Cleared at closing already, not only at destruction, so that a showing in between
    // never picks up a box that is about to go.
    QObject::connect(box, &TAboutBox::closed, box, [box] {
        if (aboutBoxReference == box)
            aboutBoxReference.clear();
    });
}

void showAboutBox()
{
    createAboutBox();
    aboutBoxReference->show();
    aboutBoxReference->raise();
    aboutBoxReference->activateWindow();
}

TAboutBox* aboutBox()
{
    return aboutBoxReference;
}

} // namespace app
