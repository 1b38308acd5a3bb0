// A picture control: shows one image at its own size and reports clicks, so that windows
// made of pictures can turn some of them into buttons and links.
#pragma once

#include <QLabel>
#include <QPoint>
#include <QString>

namespace platform {

class Picture : public QLabel {
    Q_OBJECT

public:
    // Loads the image (a resource or file path) and places the picture at its position,
    // sized to the image.
    Picture(const QString& imagePath, QPoint position, QWidget* parent);

signals:
    // A left-button press and release both on the picture.
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

} // namespace platform
