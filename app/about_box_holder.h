// The program's one about box: created hidden at program start, shown from the configuration
// windows' menus, and destroyed when closed, to be created again at the next showing.
#pragma once

#include <QPointer>

namespace app {

class AboutBox;

class AboutBoxHolder {
public:
    AboutBoxHolder() = default;
    // Destroys the box that exists.
    ~AboutBoxHolder();
    AboutBoxHolder(const AboutBoxHolder&) = delete;
    AboutBoxHolder& operator=(const AboutBoxHolder&) = delete;

    // Creates the hidden about box unless one exists.
    void create();
    // Shows the about box, creating it first if there is none, and brings it to the front.
    void show();
    // The about box that exists, or nullptr.
    AboutBox* box() const;

private:
    // The box destroys itself when closed (Qt::WA_DeleteOnClose), which clears this.
    QPointer<AboutBox> m_box;
};

} // namespace app
