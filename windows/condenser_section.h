// The condenser fan section of a configuration window: reads its three controls, applies
// the condenser fan rule, writes its three price labels and stores condenser_subtotal.
#pragma once

#include "pricing/condenser.h"
#include "pricing/price_state.h"
#include "windows/window_controls.h"

namespace windows {

class CondenserSection {
public:
    CondenserSection(const WindowControls& controls, pricing::PriceState& state,
                     pricing::InverterPricing inverterPricing);

    void initialize(const pricing::PriceList& priceList);
    void change(const pricing::PriceList& priceList);

private:
    void showPrices() const;

    platform::DropDown* m_fanPower;
    platform::SpinEdit* m_fanCount;
    platform::DropDown* m_fanControl;
    QLabel* m_contactorsPriceLabel;
    QLabel* m_protectionPriceLabel;
    QLabel* m_fanControlPriceLabel;
    pricing::PriceState& m_state;
    pricing::InverterPricing m_inverterPricing;
    pricing::CondenserPrices m_prices; // fan_control_price among them
};

} // namespace windows
