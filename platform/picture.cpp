// Picture control built on QLabel.
#include "platform/picture.h"

#include <QMouseEvent>
#include <QPixmap>

namespace platform {

Picture::Picture(const QString& imagePath, QPoint position, QWidget* parent)
    : QLabel(parent)
{
    const QPixmap image(imagePath);
    setPixmap(image);
    setFixedSize(image.size());
    move(position);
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
