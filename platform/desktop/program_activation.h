// Activation of a window within the program: it becomes the program's active window by being
// shown or by the user turning to it from another window of the program, and is deactivated
// when another window of the program becomes active. Turning to another program, or to a
// dialog the window owns (the print dialog, its error boxes), and coming back from them is
// neither.
#pragma once

#include <QObject>

class QWidget;

namespace platform {

class ProgramActivation : public QObject {
    Q_OBJECT
public:
    explicit ProgramActivation(QWidget* window);

signals:
    void activated();
    void deactivated();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followActiveWindow();
    bool owns(const QWidget* other) const;

    QWidget* const m_window;
    // The window, or a dialog it owns, is the program's active window.
    bool m_active = false;
};

} // namespace platform
