// The compressor section of a configuration window: reads its five controls, applies the
// compressor rule, writes its four price labels and stores compressor_subtotal.
#pragma once

#include "pricing/compressor.h"
#include "pricing/price_state.h"
#include "windows/window_controls.h"

namespace windows {

class CompressorSection {
public:
    CompressorSection(const WindowControls& controls, pricing::PriceState& state);

    void initialize(const pricing::PriceList& priceList);
    // Everything the change handler does before the total is recomputed.
    void change(const pricing::PriceList& priceList);

private:
    void showPrices() const;

    platform::DropDown* m_compressorPower;
    platform::SpinEdit* m_compressorCount;
    platform::DropDown* m_starterType;
    platform::DropDown* m_compressorProtection;
    platform::DropDown* m_lpControl;
    QLabel* m_cabinetPriceLabel;
    QLabel* m_startersPriceLabel;
    QLabel* m_protectionPriceLabel;
    QLabel* m_lpControlPriceLabel;
    pricing::PriceState& m_state;
    pricing::CompressorPrices m_prices; // the amounts the labels show, lp_control_price among them
};

} // namespace windows
