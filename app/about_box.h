// The about box: the maker's logo and contact block, the program title and version, and
// e-mail links to the maker and the author, all drawn as pictures on a navy frame.
#pragma once

#include <QWidget>

class QCloseEvent;
class QKeyEvent;

namespace app {

class AboutBox : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize clientSize{418, 301};

    AboutBox();

    void onOrderMailClicked();
    void onAuthorMailClicked();
    void onCloseClicked();

signals:
    // The box is closing and will be destroyed (Qt::WA_DeleteOnClose); whoever holds it must
    // let it go now, as a pointer to it clears only at its destruction.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Escape closes the box, as its close picture does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void centreOnScreen();
};

} // namespace app
