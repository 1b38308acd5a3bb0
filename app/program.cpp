#include "program.h"

#include "about_box.h"
#include "about_box_holder.h"
#include "order/zamow_form.h"
#include "start_form.h"
#include "windows/plant_windows.h"

namespace app {

Program::Program(std::function<void()> endProgram)
{
    Start_form = new TStart_form({[this] { showConfigWindow(Form1); }, [this] { showConfigWindow(mroznia_form); },
                                  [this] { showConfigWindow(chiller_form); }},
                                 std::move(endProgram));
    zamow_form = new order::Tzamow_form();
    createAboutBox();
    mroznia_form = new windows::Tmroznia_form(configWindowHost());
}

Program::~Program()
{
    delete chiller_form;
    delete Form1;
    delete mroznia_form;
    delete aboutBox();
    delete zamow_form;
    delete Start_form;
}

windows::WindowHost Program::configWindowHost()
{
    return {[this] { Start_form->close(); }, [] { showAboutBox(); }, [this] { return zamow_form; },
            [this] { return Start_form->screen(); }};
}

template <typename Window>
void Program::showConfigWindow(Window*& reference)
{
    if (!reference)
        reference = new Window(configWindowHost());
    reference->show();
}

} // namespace app
