/*
 * Builds the borderless start window from a table of pictures and one text label, and turns clicks
 * on them into actions. Clicks on a picture arrive through its signal, those on the label through
 * an event filter. A plant pick runs the matching callback given to the constructor and hides the
 * window, while the contact pictures and the label open links. Closing the window ends in
 * closeEvent, which runs the endProgram callback.
 */
#include "start_form.h"

#include "platform/fonts.h"
#include "platform/picture.h"
#include "platform/shell.h"
#include "settings/links.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <algorithm>

namespace {

struct PictureSpec {
    const char* name;
    int left;
    int top;
    void (TStart_form::*onClick)();  // null: the picture does nothing
};

// Listed bottom to top so that overlapping pieces stack as the screen was designed.
constexpr PictureSpec pictures[] = {
    {"Image13", 0, 237, nullptr},
    {"Image1", 0, 0, nullptr},
    {"Image3", 504, 23, nullptr},
    {"Image6", 377, 135, nullptr},
    {"Image8", 386, 199, nullptr},
    {"Image9", 377, 215, nullptr},
    {"Image4", 0, 120, nullptr},
    {"Image2", 504, 0, &TStart_form::Image2Click},
    {"Image5", 377, 122, &TStart_form::Image5Click},
    {"Image7", 0, 168, &TStart_form::Image7Click},
    {"Image11", 0, 192, &TStart_form::Image11Click},
    {"Image10", 0, 215, &TStart_form::Image10Click},
    {"Image14", 377, 260, &TStart_form::Image14Click},
    {"Image12", 377, 277, &TStart_form::Image12Click},
};

QString webAddressWithoutScheme()
{
    QString address = QString::fromUtf8(settings::company_web_address);
    const qsizetype schemeEnd = address.indexOf(QStringLiteral("://"));
    return schemeEnd < 0 ? address : address.mid(schemeEnd + 3);
}

} // namespace

TStart_form::TStart_form(PlantChoices choices, std::function<void()> endProgram)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      choices(std::move(choices)),
      endProgram(std::move(endProgram))
{
    setObjectName(QStringLiteral("Start_form"));
    setWindowTitle(QString::fromUtf8(settings::product_name));
    setWindowIcon(QIcon(QStringLiteral(":/icons/skarvel.png")));
    setFont(platform::windowFont());
    // Comes before the bevel and the centring, which both read rect().
    setFixedSize(clientSize);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Highlight);

    auto* bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameShape(QFrame::Box);
    bevel->setFrameShadow(QFrame::Raised);
    bevel->setGeometry(rect());

    // The label is added after the pictures, so it stacks above those it overlaps and gets the
    // mouse there.
    addPictures();
    addWebLabel();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TStart_form::addPictures()
{
    for (const PictureSpec& spec : pictures) {
        // The name gives both the resource and the object name: "Image7" loads
        // ":/start/Image7.jpg".
        auto* picture = new platform::Picture(QStringLiteral(":/start/%1.jpg").arg(QLatin1String(spec.name)),
                                              QPoint(spec.left, spec.top), this);
        picture->setObjectName(QString::fromLatin1(spec.name));
        if (spec.onClick) {
            picture->setCursor(Qt::PointingHandCursor);
            connect(picture, &platform::Picture::clicked, this, spec.onClick);
        }
    }
}

void TStart_form::addWebLabel()
{
    Label1 = new QLabel(webAddressWithoutScheme(), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    // Sized to its text, as the address may be longer than the space the design gave it.
    Label1->move(381, 136);
    Label1->adjustSize();
    // At least 79 wide: a text of 60 gets 79, one of 120 keeps 120.
    Label1->resize(std::max(Label1->width(), 79), 13);
    Label1->setAttribute(Qt::WA_TranslucentBackground);
    Label1->setForegroundRole(QPalette::WindowText);
    Label1->installEventFilter(this);
}

// QLabel has no clicked signal, so a left release counts as the click. The label still receives
// the release when the pointer was dragged off it, hence the check against its rectangle.
bool TStart_form::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Label1 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        Label1->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        Label1Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The callback runs before hide(), so the chosen window can appear before this one goes. Calling
// an empty std::function would throw, hence the test.
void TStart_form::choosePlant(const std::function<void()>& showWindow)
{
    if (showWindow)
        showWindow();
    hide();
}

void TStart_form::Image7Click()
{
    choosePlant(choices.airHandlingUnit);
}

void TStart_form::Image11Click()
{
    choosePlant(choices.coldStore);
}

void TStart_form::Image10Click()
{
    choosePlant(choices.chiller);
}

void TStart_form::Image2Click()
{
    // Goes through closeEvent, so this picture ends the program like any other way of closing the
    // window.
    close();
}

void TStart_form::Image5Click()
{
    platform::openLink(links::mailLink(settings::company_contact_address, links::product_subject));
}

void TStart_form::Image12Click()
{
    platform::openLink(links::mailLink(settings::company_contact_address, links::product_subject));
}

void TStart_form::Image14Click()
{
    platform::openLink(links::mailLink(settings::author_contact_address, links::product_subject));
}

// Called from eventFilter. The link comes from links::webLink(), not from the label's text, which
// has lost its scheme.
void TStart_form::Label1Click()
{
    platform::openLink(links::webLink());
}

void TStart_form::closeEvent(QCloseEvent* event)
{
    // The base class runs first, so that the test below sees whether the close was accepted.
    QWidget::closeEvent(event);
    // The main window: closing it ends the program, even while it is hidden.
    if (event->isAccepted() && endProgram)
        endProgram();
}
