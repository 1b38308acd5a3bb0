#include "app/program.h"

#include "app/about_box.h"
#include "app/about_box_holder.h"
#include "app/start_form.h"
#include "order/zamow_form.h"
#include "windows/plant_windows.h"

#include <QEvent>

#include <utility>

namespace app {

namespace {

// The events by which a user acts on a window; moving the pointer over it is not one.
bool isUserAction(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

// Runs `create` once: after the paint pass of the start window's first frame, which has put
// that frame on the screen by the time the event loop turns again, or before the first user
// action if one is delivered earlier.
class FirstFrameTrigger : public QObject {
public:
    FirstFrameTrigger(QWidget* startWindow, std::function<void()> create)
        : m_startWindow(startWindow)
        , m_create(std::move(create))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_startWindow && event->type() == QEvent::Paint)
            QMetaObject::invokeMethod(this, &FirstFrameTrigger::fire, Qt::QueuedConnection);
        else if (isUserAction(event->type()))
            fire();
        return false;
    }

private:
    void fire()
    {
        QCoreApplication::instance()->removeEventFilter(this);
        if (m_create)
            std::exchange(m_create, nullptr)();
    }

    QWidget* m_startWindow;
    std::function<void()> m_create;
};

} // namespace

Program::Program(std::function<void()> endProgram)
{
    Start_form = new TStart_form({[this] { showConfigWindow(Form1); }, [this] { showConfigWindow(mroznia_form); },
                                  [this] { showConfigWindow(chiller_form); }},
                                 std::move(endProgram));
    m_hiddenWindowsTrigger = std::make_unique<FirstFrameTrigger>(Start_form, [this] {
        Start_form->setProgramIcon();
        createHiddenWindows();
    });
}

Program::~Program()
{
    m_hiddenWindowsTrigger.reset();
    delete chiller_form;
    delete Form1;
    delete mroznia_form;
    delete aboutBox();
    delete zamow_form;
    delete Start_form;
}

void Program::createHiddenWindows()
{
    // The three come into being together, so the first stands for all.
    if (zamow_form)
        return;
    zamow_form = new order::Tzamow_form();
    createAboutBox();
    mroznia_form = new windows::Tmroznia_form(configWindowHost());
}

windows::WindowHost Program::configWindowHost()
{
    return {[this] { Start_form->close(); }, [] { showAboutBox(); }, [this] { return zamow_form; },
            [this] { return Start_form->screen(); }};
}

template <typename Window>
void Program::showConfigWindow(Window*& reference)
{
    createHiddenWindows();
    if (!reference)
        reference = new Window(configWindowHost());
    reference->show();
}

} // namespace app
