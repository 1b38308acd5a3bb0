// Picture control; the image variant that matches the screen's pixel density is decoded at the
// first paint.
#include "platform/controls/picture.h"

#include "platform/images/jpeg_image.h"

#include <QAccessibleWidget>
#include <QFile>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace platform {

namespace {

// A clickable picture as screen readers see it: a button or link that can be pressed.
class ClickablePictureAccessible : public QAccessibleWidget {
public:
    explicit ClickablePictureAccessible(Picture* picture)
        : QAccessibleWidget(picture, picture->role() == Picture::Role::Link ? QAccessible::Link : QAccessible::Button)
    {
    }

    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }

    void doAction(const QString& actionName) override
    {
        if (actionName == pressAction())
            emit static_cast<Picture*>(widget())->clicked();
        else
            QAccessibleWidget::doAction(actionName);
    }
};

QAccessibleInterface* clickablePictureAccessible(const QString&, QObject* object)
{
    auto* picture = qobject_cast<Picture*>(object);
    return picture && picture->isClickable() ? new ClickablePictureAccessible(picture) : nullptr;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// "name@2x.jpg" beside "name.jpg": the same picture at twice the pixels.
QString doubleSizeVariant(const QString& path)
{
    const qsizetype suffix = path.lastIndexOf(u'.');
    return QString(path).insert(suffix < 0 ? path.size() : suffix, QStringLiteral("@2x"));
}

} // namespace

Picture::Picture(const QString& imagePath, QPoint position, QWidget* parent)
    : QWidget(parent)
    , m_imagePath(imagePath)
{
    // A missing image reads as an invalid size; the picture then takes no room at all.
    setFixedSize(jpegSize(fileBytes(imagePath)).expandedTo(QSize(0, 0)));
    move(position);
}

void Picture::makeClickable(Role role, const QString& accessibleName)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(clickablePictureAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    m_clickable = true;
    m_role = role;
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(accessibleName);
}

void Picture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(rect(), image());
    if (hasFocus() && m_focusCue.shown())
        paintFocusFrame(painter);
}

// Decoded only when first shown: most pictures belong to windows that are created hidden.
const QImage& Picture::image()
{
    const bool doubleSize = devicePixelRatio() > 1 && QFile::exists(doubleSizeVariant(m_imagePath));
    const qreal scale = doubleSize ? 2 : 1;
    if (scale != m_decodedScale) {
        m_image = decodeJpeg(fileBytes(doubleSize ? doubleSizeVariant(m_imagePath) : m_imagePath));
        m_image.setDevicePixelRatio(scale);
        m_decodedScale = scale;
    }
    return m_image;
}

void Picture::paintFocusFrame(QPainter& painter) const
{
    // Black dots over a white line show on any picture, light or dark.
    const QRect frame = rect().adjusted(1, 1, -2, -2);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(frame);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawRect(frame);
}

void Picture::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void Picture::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click)
        emit clicked();
}

void Picture::keyPressEvent(QKeyEvent* event)
{
    if (!m_clickable || !isPressKey(*event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    emit clicked();
}

void Picture::focusInEvent(QFocusEvent* event)
{
    m_focusCue.focusIn(event->reason());
    QWidget::focusInEvent(event);
}

bool isPressKey(const QKeyEvent& event)
{
    const int key = event.key();
    const bool plain = (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    return (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && plain && !event.isAutoRepeat();
}

} // namespace platform
