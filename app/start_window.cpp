#include "app/start_window.h"

#include "app/picture_table.h"
#include "platform/controls/fonts.h"
#include "platform/controls/picture.h"
#include "platform/desktop/shell.h"
#include "platform/images/lazy_icon.h"
#include "settings/links.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <qdrawutil.h>

namespace app {

namespace {

using Role = platform::Picture::Role;

// Listed bottom to top so that overlapping pieces stack as the screen was designed. A link's
// spoken name is its text, then the address it shows. Laid out by hand, a picture to a row.
// clang-format off
constexpr PicturePlace<StartWindow> pictures[] = {
    {"Image13", 0, 237},
    {"Image1", 0, 0},
    {"Image3", 504, 23},
    {"Image6", 377, 135},
    {"Image8", 386, 199},
    {"Image9", 377, 215},
    {"Image4", 0, 120},
    {.name = "Image2", .left = 504, .top = 0, .onClick = &StartWindow::onCloseClicked, .role = Role::Button,
     .spokenName = "Zamknij"},
    {.name = "Image5", .left = 377, .top = 122, .onClick = &StartWindow::onCompanyMailClicked, .role = Role::Link,
     .spokenPrefix = "e-mail: ", .spokenName = settings::company_contact_address},
    {.name = "Image7", .left = 0, .top = 168, .onClick = &StartWindow::onAirHandlingUnitPicked, .role = Role::Button,
     .spokenName = "Agregat skraplający do klimatyzacji"},
    {.name = "Image11", .left = 0, .top = 192, .onClick = &StartWindow::onColdStorePicked, .role = Role::Button,
     .spokenName = "Agregat skraplający do chłodni lub mroźni"},
    {.name = "Image10", .left = 0, .top = 215, .onClick = &StartWindow::onChillerPicked, .role = Role::Button,
     .spokenName = "Chiller ( wytwornica wody lodowej)"},
    {.name = "Image14", .left = 377, .top = 260, .onClick = &StartWindow::onAuthorMailClicked, .role = Role::Link,
     .spokenPrefix = "program: ", .spokenName = settings::author_contact_address},
    {.name = "Image12", .left = 377, .top = 277, .onClick = &StartWindow::onCompanyMailClicked, .role = Role::Link,
     .spokenPrefix = "pytania: ", .spokenName = settings::company_contact_address},
};
// clang-format on

// The Tab order: the plant choices first, then the contact links, the close box last.
constexpr const char* keyboardOrder[] = {"Image7", "Image11", "Image10", "Image5",
                                         "Label1", "Image14", "Image12", "Image2"};

// The window's edge, drawn over the pictures, which reach to it: a border in the highlight colour
// and, inside it, a frame-shaped bevel, so that the window stands out on a light desktop.
constexpr int borderWidth = 2;

class WindowEdge : public QWidget {
public:
    explicit WindowEdge(QWidget* window)
        : QWidget(window)
    {
        setObjectName(QStringLiteral("Bevel1"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(window->rect());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        qDrawPlainRect(&painter, rect(), palette().color(QPalette::Highlight), borderWidth);
        const QRect inside = rect().adjusted(borderWidth, borderWidth, -borderWidth, -borderWidth);
        qDrawShadeRect(&painter, inside, palette(), true);
    }
};

QString webAddressWithoutScheme()
{
    QString address = QString::fromUtf8(settings::company_web_address);
    const qsizetype schemeEnd = address.indexOf(QStringLiteral("://"));
    return schemeEnd < 0 ? address : address.mid(schemeEnd + 3);
}

} // namespace

StartWindow::StartWindow(PlantChoices choices, std::function<void()> endProgram)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    , m_choices(std::move(choices))
    , m_endProgram(std::move(endProgram))
{
    setObjectName(QStringLiteral("Start_form"));
    setWindowTitle(QString::fromUtf8(settings::product_name));
    setFont(platform::windowFont());
    setFixedSize(clientSize);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Highlight);

    addPictures<StartWindow>(this, this, "start", pictures);
    addWebAddressLabel();
    new WindowEdge(this);
    setKeyboardOrder();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void StartWindow::setProgramIcon()
{
    setWindowIcon(platform::lazyIcon(QStringLiteral(":/icons/skarvel.png")));
}

void StartWindow::addWebAddressLabel()
{
    m_webAddressLabel = new QLabel(webAddressWithoutScheme(), this);
    m_webAddressLabel->setObjectName(QStringLiteral("Label1"));
    // Sized to its text, as the address may be longer than the space the design gave it.
    m_webAddressLabel->move(381, 136);
    m_webAddressLabel->adjustSize();
    m_webAddressLabel->resize(std::max(m_webAddressLabel->width(), 79), 13);
    // Transparent by not filling its background, which it fills only to show the focus.
    m_webAddressLabel->setForegroundRole(QPalette::WindowText);
    m_webAddressLabel->setFocusPolicy(Qt::StrongFocus);
    m_webAddressLabel->installEventFilter(this);
}

void StartWindow::setKeyboardOrder()
{
    QWidget* previous = nullptr;
    for (const char* name : keyboardOrder) {
        QWidget* next = findChild<QWidget*>(QString::fromLatin1(name));
        if (previous)
            setTabOrder(previous, next);
        previous = next;
    }
    // Enter alone then opens the first plant window.
    findChild<QWidget*>(QString::fromLatin1(keyboardOrder[0]))->setFocus();
}

void StartWindow::showWebAddressFocus(bool focused)
{
    // The label is a link: while it has the focus from the keyboard it shows as selected text.
    m_webAddressLabel->setAutoFillBackground(focused);
    m_webAddressLabel->setBackgroundRole(QPalette::Highlight);
    m_webAddressLabel->setForegroundRole(focused ? QPalette::HighlightedText : QPalette::WindowText);
}

bool StartWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_webAddressLabel)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && m_webAddressLabel->rect().contains(mouse->position().toPoint())) {
            onWebAddressClicked();
            return true;
        }
        break;
    }
    case QEvent::KeyPress:
        if (platform::isPressKey(*static_cast<QKeyEvent*>(event))) {
            onWebAddressClicked();
            return true;
        }
        break;
    case QEvent::FocusIn:
        m_webAddressFocusCue.focusIn(static_cast<QFocusEvent*>(event)->reason());
        showWebAddressFocus(m_webAddressFocusCue.shown());
        break;
    case QEvent::FocusOut:
        showWebAddressFocus(false);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void StartWindow::choosePlant(const std::function<void()>& showWindow)
{
    if (showWindow)
        showWindow();
    hide();
}

void StartWindow::onAirHandlingUnitPicked()
{
    choosePlant(m_choices.airHandlingUnit);
}

void StartWindow::onColdStorePicked()
{
    choosePlant(m_choices.coldStore);
}

void StartWindow::onChillerPicked()
{
    choosePlant(m_choices.chiller);
}

void StartWindow::onCloseClicked()
{
    close();
}

void StartWindow::onCompanyMailClicked()
{
    platform::openLink(links::mailLink(settings::company_contact_address, links::product_subject));
}

void StartWindow::onAuthorMailClicked()
{
    platform::openLink(links::mailLink(settings::author_contact_address, links::product_subject));
}

void StartWindow::onWebAddressClicked()
{
    platform::openLink(links::webLink());
}

void StartWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // The main window: closing it ends the program, even while it is hidden.
    if (event->isAccepted() && m_endProgram)
        m_endProgram();
}

} // namespace app
