// About box built from the pictures in :/about/.
#include "app/about_box.h"

#include "platform/picture.h"
#include "platform/shell.h"
#include "settings/links.h"

#include <QCloseEvent>
#include <QPalette>
#include <QScreen>

namespace {

// The box is framed by a 1-pixel border in the window colour, outside its client area.
constexpr int borderWidth = 1;

struct PicturePlace {
    const char* name;
    int left;
    int top;
    void (TAboutBox::*onClick)() = nullptr;
    platform::Picture::Role role = platform::Picture::Role::Link;
    const char* spokenName = nullptr;  // what a screen reader announces for a clickable picture
};

using Role = platform::Picture::Role;

// Creation order is stacking order: a later picture lies over an earlier one where they touch.
constexpr PicturePlace picturePlaces[] = {
    {"Image17", 0, 0},
    {"Image16", 384, 0, &TAboutBox::Image16Click, Role::Button, "Zamknij"},
    {"Image14", 385, 29},
    {"Image15", 384, 32},
    {"Image13", 0, 196},
    {"Image12", 0, 209},
    {"Image10", 0, 222},
    {"Image11", 0, 235},
    {"Image9", 167, 235},
    {"Image7", 24, 252},
    {"Image8", 24, 235, &TAboutBox::Image8Click, Role::Link, settings::order_contact_address},
    {"Image6", 25, 250},
    {"Image5", 168, 264},
    {"Image4", 278, 264, &TAboutBox::Image4Click, Role::Link, settings::author_contact_address},
    {"Image3", 168, 280},
    {"Image2", 273, 280, &TAboutBox::Image2Click, Role::Link, settings::order_contact_address},
};

} // namespace

TAboutBox::TAboutBox()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QString::fromUtf8(settings::product_name));
    QPalette navyFrame = palette();
    navyFrame.setColor(QPalette::Window, QColor(0, 0, 128));
    setPalette(navyFrame);
    setAutoFillBackground(true);
    setFixedSize(clientSize.grownBy({borderWidth, borderWidth, borderWidth, borderWidth}));
    addPictures();
    centreOnScreen();
}

void TAboutBox::Image8Click()
{
    platform::openLink(links::mailLink(settings::order_contact_address, links::product_subject));
}

void TAboutBox::Image4Click()
{
    platform::openLink(links::mailLink(settings::author_contact_address, links::product_subject));
}

void TAboutBox::Image2Click()
{
    platform::openLink(links::mailLink(settings::order_contact_address, links::product_subject));
}

void TAboutBox::Image16Click()
{
    close();
}

void TAboutBox::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    FormClose();
}

void TAboutBox::FormClose()
{
    // Destroyed rather than hidden, so the next showing builds a fresh box.
    emit closed();
    deleteLater();
}

void TAboutBox::addPictures()
{
    auto* client = new QWidget(this);
    client->setGeometry(QRect({borderWidth, borderWidth}, clientSize));
    for (const PicturePlace& place : picturePlaces) {
        const QString name = QString::fromLatin1(place.name);
        auto* picture = new platform::Picture(QStringLiteral(":/about/%1.jpg").arg(name), {place.left, place.top}, client);
        picture->setObjectName(name);
        if (place.onClick) {
            picture->makeClickable(place.role, QString::fromUtf8(place.spokenName));
            connect(picture, &platform::Picture::clicked, this, place.onClick);
        }
    }
}

void TAboutBox::centreOnScreen()
{
    if (const QScreen* display = screen())
        move(display->availableGeometry().center() - rect().center());
}
