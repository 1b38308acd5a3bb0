// A picture control: shows one image at its own size and reports clicks, so that windows
// made of pictures can turn some of them into buttons and links.
#pragma once

#include "platform/controls/focus_cue.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>

class QKeyEvent;

namespace platform {

// Enter, Return or Space, without modifiers and not repeated: the keys that press a button or
// follow a link that has the focus.
bool isPressKey(const QKeyEvent& event);

class Picture : public QWidget {
    Q_OBJECT

public:
    // What a clickable picture is to the keyboard and to screen readers.
    enum class Role { Button, Link };

    // Places the picture of the JPEG image (a resource or file path) at its position, sized to
    // the image. An "@2x" variant beside the image is used on high-density screens.
    Picture(const QString& imagePath, QPoint position, QWidget* parent);

    // Makes the picture clickable for everyone: a hand cursor for the mouse; reachable with Tab,
    // framed while it has focus that came from the keyboard, and pressed with Enter or Space;
    // announced to screen readers as a button or link with the given name.
    void makeClickable(Role role, const QString& accessibleName);

    bool isClickable() const { return m_clickable; }
    Role role() const { return m_role; }

signals:
    // A left-button press and release both on the picture, or Enter or Space while it has the
    // focus, or the press action of a screen reader.
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void paintFocusFrame(QPainter& painter) const;
    const QImage& image();

    QString m_imagePath;
    QImage m_image;
    qreal m_decodedScale = 0; // 0 until the image is decoded
    FocusCue m_focusCue;
    bool m_pressed = false;
    bool m_clickable = false;
    Role m_role = Role::Button;
};

} // namespace platform
