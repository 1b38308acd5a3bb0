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
} // namespace platform

namespace windows {

class CondenserSection {
public:
    CondenserSection(QWidget* client, pricing::PriceState& state, pricing::InverterPricing inverterPricing);

    void initialize();
    void change();

private:
    void showPrices() const;

    platform::DropDown* m_MEWScom;
    platform::SpinEdit* m_IWed;
    platform::DropDown* m_SWScom;
    QLabel* m_cen_sty_lab;
    QLabel* m_cen_zab_lab;
    QLabel* m_cen_ste_lab;
    pricing::PriceState& m_state;
    pricing::InverterPricing m_inverterPricing;
    pricing::CondenserPrices m_prices; // fan_control_price among them
};

} // namespace windows
