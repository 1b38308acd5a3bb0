// The heating or defrost section: flat-price types and electric heating priced per heater.
// Records the heating code (heating_type), the low 8 bits of the heating type's position, for the
// order summary.
#pragma once

#include "pricing/heating.h"
#include "pricing/price_state.h"
#include "windows/window_controls.h"

#include <cstdint>

namespace windows {

class HeatingSection {
public:
    HeatingSection(const WindowControls& controls, pricing::PriceState& state, std::uint8_t electricCode);

    void initialize(const pricing::PriceList& priceList);
    void change(const pricing::PriceList& priceList);

    std::uint8_t heatingCode() const { return m_heatingCode; }
    bool electricSelected() const;
    void setHeaterControlsEnabled(bool enabled);
    void setAllControlsEnabled(bool enabled);
    void setPriceLabelsVisible(bool visible);

private:
    platform::DropDown* m_heatingType;
    platform::DropDown* m_heaterPower;
    platform::SpinEdit* m_heaterCount;
    platform::DropDown* m_heaterSwitching;
    QLabel* m_heatingPriceLabel;
    QLabel* m_protectionPriceLabel;
    QLabel* m_switchingPriceLabel;
    pricing::PriceState& m_state;
    std::uint8_t m_electricCode;
    std::uint8_t m_heatingCode = 0;
    pricing::HeatingPrices m_prices;
};

} // namespace windows
