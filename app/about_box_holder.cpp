#include "app/about_box_holder.h"

#include "app/about_box.h"

namespace app {

AboutBoxHolder::~AboutBoxHolder()
{
    delete m_box;
}

void AboutBoxHolder::create()
{
    if (m_box)
        return;
    m_box = new AboutBox;
    // Let go at closing already, not only at destruction, so that a showing in between never
    // picks up a box that is about to go.
    QObject::connect(
        m_box, &AboutBox::closed, m_box, [this] { m_box.clear(); }, Qt::SingleShotConnection);
}

void AboutBoxHolder::show()
{
    create();
    m_box->show();
    m_box->raise();
    m_box->activateWindow();
}

AboutBox* AboutBoxHolder::box() const
{
    return m_box;
}

} // namespace app
