// Picture control; QIcon picks the image variant that matches the screen's pixel density.
#include "platform/picture.h"

#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

namespace platform {

Picture::Picture(const QString& imagePath, QPoint position, QWidget* parent)
    : QWidget(parent)
    , image_(imagePath)
{
    // A missing image reads as an invalid size; the picture then takes no room at all.
    setFixedSize(QImageReader(imagePath).size().expandedTo(QSize(0, 0)));
    move(position);
}

void Picture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    image_.paint(&painter, rect());
}

void Picture::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void Picture::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click)
        emit clicked();
}

} // namespace platform
