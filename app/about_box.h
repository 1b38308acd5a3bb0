// The about box: the maker's logo and contact block, the program title and version, and
// e-mail links to the maker and the author, all drawn as pictures on a navy frame.
#pragma once

#include <QWidget>

class QCloseEvent;
class QKeyEvent;

namespace app {

class TAboutBox : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize clientSize{418, 301};

    TAboutBox();

    void Image8Click();
    void Image4Click();
    void Image2Click();
    void Image16Click();

signals:
    // The box is closing and will be destroyed; whoever holds it must let it go now.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Escape closes the box, as its close picture does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormClose();
    void centreOnScreen();
};

} // namespace app
