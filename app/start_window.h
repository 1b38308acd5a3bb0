// The start window: a borderless screen of pictures on which the user picks the plant type;
// it is the program's main window, so closing it ends the program.
#pragma once

#include "platform/controls/focus_cue.h"

#include <QWidget>
#include <functional>

class QCloseEvent;
class QLabel;

namespace platform {
class Picture;
} // namespace platform

namespace app {

class StartWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize clientSize{530, 291};

    // The three plant pictures hand their pick to these; each shows its window.
    struct PlantChoices {
        std::function<void()> airHandlingUnit;
        std::function<void()> coldStore;
        std::function<void()> chiller;
    };

    // endProgram runs when the start window closes: it is the main window.
    StartWindow(PlantChoices choices, std::function<void()> endProgram);

    // The program's icon, for the task bar. Set after the first frame: on X the window system
    // takes the icon as soon as it is set, and the frame would wait for its decoding.
    void setProgramIcon();

public slots:
    // What the pictures do: a plant pick, the close box, the e-mail links; and the web address.
    void onAirHandlingUnitPicked();
    void onColdStorePicked();
    void onChillerPicked();
    void onCloseClicked();
    void onCompanyMailClicked();
    void onAuthorMailClicked();
    void onWebAddressClicked();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addWebAddressLabel();
    void setKeyboardOrder();
    void showWebAddressFocus(bool focused);
    void choosePlant(const std::function<void()>& showWindow);

    PlantChoices m_choices;
    std::function<void()> m_endProgram;
    QLabel* m_webAddressLabel = nullptr;
    platform::FocusCue m_webAddressFocusCue;
};

} // namespace app
