// The evaporator side: the fan motors of an air-handling unit or of cold-store evaporators
// (evaporators x fans each), or the chiller's evaporator pumps, with the window's own
// controller table. Writes the three price labels and stores evaporator_subtotal.
#pragma once

#include "pricing/evaporator.h"
#include "pricing/price_state.h"

#include <span>

class QLabel;
class QWidget;

namespace platform {
class DropDown;
class SpinEdit;
} // namespace platform

namespace windows {

class EvaporatorSection {
public:
    // Fan motors: evaporators x fans per evaporator, powered by MEWC_com.
    static EvaporatorSection forFans(QWidget* client, pricing::PriceState& state,
                                     std::span<const pricing::Money> controllerPrice);
    // Pumps: IPP_se pumps powered by MEPP_com.
    static EvaporatorSection forPumps(QWidget* client, pricing::PriceState& state,
                                      std::span<const pricing::Money> controllerPrice);

    void initialize();
    void change();

private:
    EvaporatorSection(QWidget* client, pricing::PriceState& state, std::span<const pricing::Money> controllerPrice,
                      const char* powerListName);
    int motorCount() const;
    void showPrices() const;

    platform::DropDown* m_powerList;
    platform::SpinEdit* m_countBox;                    // IP_se (evaporators) or IPP_se (pumps)
    platform::SpinEdit* m_fansPerEvaporator = nullptr; // IWCK_se, fan windows only
    platform::DropDown* m_SC_com;
    QLabel* m_cen_sty_lab2;
    QLabel* m_cen_zab_lab2;
    QLabel* m_cen_ste_lab2;
    pricing::PriceState& m_state;
    std::span<const pricing::Money> m_controllerPrice;
    pricing::EvaporatorPrices m_prices;
};

} // namespace windows
