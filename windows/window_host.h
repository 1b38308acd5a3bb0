// What a configuration window needs from the program around it: the program-wide
// windows it opens or closes. Empty functions do nothing, which suits tests.
#pragma once

#include <QDate>

#include <functional>

class QScreen;

namespace price_lists {
class PriceListRegistry;
} // namespace price_lists

namespace wizard {
class OrderWizard;
} // namespace wizard

namespace windows {

struct WindowHost {
    std::function<void()> closeMainWindow; // closing a configuration window ends the program
    std::function<void()> showAboutBox;
    std::function<wizard::OrderWizard*()> orderWindow;
    std::function<QScreen*()> mainWindowScreen; // where the window is centred when first shown
    std::function<void()> showOrderHistory;
    // The lists the window may price with; none: the built-in list, and no "Cenniki...".
    price_lists::PriceListRegistry* priceLists = nullptr;
    // The day that decides the list in force; empty: the computer's date.
    std::function<QDate()> today;
};

} // namespace windows
