// About box built from the pictures in :/about/.
#include "app/about_box.h"

#include "app/picture_table.h"
#include "platform/desktop/shell.h"
#include "settings/links.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPalette>
#include <QScreen>

namespace app {

namespace {

// The box is framed by a 1-pixel border in the window colour, outside its client area.
constexpr int borderWidth = 1;

using Role = platform::Picture::Role;

// Creation order is stacking order: a later picture lies over an earlier one where they touch.
// Laid out by hand, a picture to a row.
// clang-format off
constexpr PicturePlace<AboutBox> pictures[] = {
    {"Image17", 0, 0},
    {.name = "Image16", .left = 384, .top = 0, .onClick = &AboutBox::onCloseClicked, .role = Role::Button,
     .spokenName = "Zamknij"},
    {"Image14", 385, 29},
    {"Image15", 384, 32},
    {"Image13", 0, 196},
    {"Image12", 0, 209},
    {"Image10", 0, 222},
    {"Image11", 0, 235},
    {"Image9", 167, 235},
    {"Image7", 24, 252},
    {.name = "Image8", .left = 24, .top = 235, .onClick = &AboutBox::onOrderMailClicked, .role = Role::Link,
     .spokenName = settings::order_contact_address},
    {"Image6", 25, 250},
    {"Image5", 168, 264},
    {.name = "Image4", .left = 278, .top = 264, .onClick = &AboutBox::onAuthorMailClicked, .role = Role::Link,
     .spokenName = settings::author_contact_address},
    {"Image3", 168, 280},
    {.name = "Image2", .left = 273, .top = 280, .onClick = &AboutBox::onOrderMailClicked, .role = Role::Link,
     .spokenName = settings::order_contact_address},
};
// clang-format on

} // namespace

AboutBox::AboutBox()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("AboutBox"));
    // Destroyed rather than hidden, so the next showing builds a fresh box.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8(settings::product_name));
    QPalette navyFrame = palette();
    navyFrame.setColor(QPalette::Window, QColor(0, 0, 128));
    setPalette(navyFrame);
    setAutoFillBackground(true);
    setFixedSize(clientSize.grownBy({borderWidth, borderWidth, borderWidth, borderWidth}));
    // The pictures fill the client area inside the border.
    auto* client = new QWidget(this);
    client->setGeometry(QRect({borderWidth, borderWidth}, clientSize));
    addPictures<AboutBox>(this, client, "about", pictures);
    centreOnScreen();
}

void AboutBox::onOrderMailClicked()
{
    platform::openLink(links::mailLink(settings::order_contact_address, links::product_subject));
}

void AboutBox::onAuthorMailClicked()
{
    platform::openLink(links::mailLink(settings::author_contact_address, links::product_subject));
}

void AboutBox::onCloseClicked()
{
    close();
}

void AboutBox::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    emit closed();
}

void AboutBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AboutBox::centreOnScreen()
{
    if (const QScreen* display = screen())
        move(display->availableGeometry().center() - rect().center());
}

} // namespace app
