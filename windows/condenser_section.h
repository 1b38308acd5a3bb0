// The condenser fan section of a configuration window: reads its three controls, applies
// the condenser fan rule, writes its three price labels and stores condenser_subtotal.
#pragma once

#include "pricing/condenser.h"
#include "pricing/price_state.h"

class QLabel;
class QWidget;

namespace platform {
class DropDown;
class SpinEdit;
}

namespace windows {

class CondenserSection {
public:
    CondenserSection(QWidget* client, pricing::PriceState& state, pricing::InverterPricing inverterPricing);

    void initialize();
    void change();

private:
    void showPrices() const;

    platform::DropDown* MEWScom;
    platform::SpinEdit* IWed;
    platform::DropDown* SWScom;
    QLabel* cen_sty_lab;
    QLabel* cen_zab_lab;
    QLabel* cen_ste_lab;
    pricing::PriceState& state;
    pricing::InverterPricing inverterPricing;
    pricing::CondenserPrices prices;  // fan_control_price among them
};

} // namespace windows
