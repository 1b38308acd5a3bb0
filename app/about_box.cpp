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
const QColor navy(0, 0, 128);

struct PicturePlace {
    const char* name;
    int left;
    int top;
};

// Creation order is stacking order: a later picture lies over an earlier one where they touch.
constexpr PicturePlace picturePlaces[] = {
    {"Image17", 0, 0},
    {"Image16", 384, 0},
    {"Image14", 385, 29},
    {"Image15", 384, 32},
    {"Image13", 0, 196},
    {"Image12", 0, 210},
    {"Image10", 0, 224},
    {"Image11", 0, 238},
    {"Image9", 0, 252},
    {"Image7", 0, 262},
    {"Image8", 24, 235},
    {"Image6", 25, 250},
    {"Image5", 168, 264},
    {"Image4", 278, 264},
    {"Image3", 168, 280},
    {"Image2", 273, 280},
};

} // namespace

TAboutBox::TAboutBox()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QString::fromUtf8(settings::product_name));
    QPalette frame = palette();
    frame.setColor(QPalette::Window, navy);
    setPalette(frame);
    setAutoFillBackground(true);
    setFixedSize(clientSize.grownBy({borderWidth, borderWidth, borderWidth, borderWidth}));

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setGeometry(QRect({borderWidth, borderWidth}, clientSize));
    for (const PicturePlace& place : picturePlaces) {
        const QString name = QString::fromLatin1(place.name);
        auto* image = new platform::Picture(QStringLiteral(":/about/%1.jpg").arg(name), {place.left, place.top}, client);
        image->setObjectName(name);
    }

    const std::pair<const char*, void (TAboutBox::*)()> handlers[] = {
        {"Image8", &TAboutBox::Image8Click},
        {"Image4", &TAboutBox::Image4Click},
        {"Image2", &TAboutBox::Image2Click},
        {"Image16", &TAboutBox::Image16Click},
    };
    for (const auto& [name, handler] : handlers) {
        platform::Picture* image = picture(name);
        image->setCursor(Qt::PointingHandCursor);
        connect(image, &platform::Picture::clicked, this, handler);
    }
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

platform::Picture* TAboutBox::picture(const char* name) const
{
    return findChild<platform::Picture*>(QString::fromLatin1(name));
}

void TAboutBox::centreOnScreen()
{
    QRect placed = rect();
    placed.moveCenter(screen()->availableGeometry().center());
    move(placed.topLeft());
}
