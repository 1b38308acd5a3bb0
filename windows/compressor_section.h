// The compressor section of a configuration window: reads its five controls, applies the
// compressor rule, writes its four price labels and stores compressor_subtotal.
#pragma once

#include "pricing/compressor.h"
#include "pricing/price_state.h"

class QLabel;
class QWidget;

namespace platform {
class DropDown;
class SpinEdit;
} // namespace platform

namespace windows {

class CompressorSection {
public:
    CompressorSection(QWidget* client, pricing::PriceState& state);

    void initialize();
    // Everything the change handler does before the total is recomputed.
    void change();

private:
    void showPrices() const;

    platform::DropDown* m_MEKcom1;
    platform::SpinEdit* m_IKse1;
    platform::DropDown* m_RRKcom1;
    platform::DropDown* m_RZKcom1;
    platform::DropDown* m_SKLPcom1;
    QLabel* m_CSZ_lab1;
    QLabel* m_CRK_lab1;
    QLabel* m_CZK_lab1;
    QLabel* m_CSKLP_lab1;
    pricing::PriceState& m_state;
    pricing::CompressorPrices m_prices; // the amounts the labels show, lp_control_price among them
};

} // namespace windows
