/*
 * Presses a button on Enter through an event filter, which sees key presses before the button
 * does.
 */
#include "platform/controls/enter_presses_button.h"

#include "platform/controls/picture.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace platform {

namespace {

class EnterPressesButton : public QObject {
public:
    explicit EnterPressesButton(QAbstractButton& button)
        : QObject(&button)
        , m_button(button)
    {
        button.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &m_button || event->type() != QEvent::KeyPress)
            return false;
        const auto& key = static_cast<const QKeyEvent&>(*event);
        // Space is a press key too, but the button already handles it itself.
        if (key.key() == Qt::Key_Space || !isPressKey(key) || !m_button.isEnabled())
            return false;
        m_button.click();
        // Consumed, so that the same Enter does not also reach a dialog's default button.
        return true;
    }

private:
    QAbstractButton& m_button;
};

} // namespace

void pressOnEnter(QAbstractButton& button)
{
    // Owned by the button and deleted with it.
    new EnterPressesButton(button);
}

} // namespace platform
