// The evaporator side: the fan motors of an air-handling unit or of cold-store evaporators
// (evaporators x fans each), or the chiller's evaporator pumps, with the window's own
// controller list. Writes the three price labels and stores evaporator_subtotal.
#pragma once

#include "pricing/evaporator.h"
#include "pricing/price_state.h"
#include "windows/window_controls.h"

namespace windows {

class EvaporatorSection {
public:
    // Fan motors: evaporators x fans per evaporator, powered by MEWC_com.
    static EvaporatorSection forFans(const WindowControls& controls, pricing::PriceState& state,
                                     pricing::ControllerList controllers);
    // Pumps: IPP_se pumps powered by MEPP_com.
    static EvaporatorSection forPumps(const WindowControls& controls, pricing::PriceState& state,
                                      pricing::ControllerList controllers);

    void initialize(const pricing::PriceList& priceList);
    void change(const pricing::PriceList& priceList);

private:
    EvaporatorSection(const WindowControls& controls, pricing::PriceState& state, pricing::ControllerList controllers,
                      platform::DropDown* powerList, platform::SpinEdit* countBox,
                      platform::SpinEdit* fansPerEvaporator);
    int motorCount() const;
    void showPrices() const;

    platform::DropDown* m_powerList;
    platform::SpinEdit* m_countBox;          // IP_se (evaporators) or IPP_se (pumps)
    platform::SpinEdit* m_fansPerEvaporator; // IWCK_se, fan windows only
    platform::DropDown* m_controller;
    QLabel* m_contactorsPriceLabel;
    QLabel* m_protectionPriceLabel;
    QLabel* m_controllerPriceLabel;
    pricing::PriceState& m_state;
    pricing::ControllerList m_controllers;
    pricing::EvaporatorPrices m_prices;
};

} // namespace windows
