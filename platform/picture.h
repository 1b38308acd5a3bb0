// A picture control: shows one image at its own size and reports clicks, so that windows
// made of pictures can turn some of them into buttons and links.
#pragma once

#include <QIcon>
#include <QPoint>
#include <QString>
#include <QWidget>

namespace platform {

class Picture : public QWidget {
    Q_OBJECT

public:
    // Loads the image (a resource or file path) and places the picture at its position, sized
    // to the image. An "@2x" variant beside the image is used on high-density screens.
    Picture(const QString& imagePath, QPoint position, QWidget* parent);

signals:
    // A left-button press and release both on the picture.
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QIcon image_;
    bool pressed_ = false;
};

} // namespace platform
