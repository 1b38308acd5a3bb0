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
}

namespace windows {

class CompressorSection {
public:
    CompressorSection(QWidget* client, pricing::PriceState& state);

    void initialize();
    // Everything the change handler does before the total is recomputed.
    void change();

private:
    void showPrices() const;

    platform::DropDown* MEKcom1;
    platform::SpinEdit* IKse1;
    platform::DropDown* RRKcom1;
    platform::DropDown* RZKcom1;
    platform::DropDown* SKLPcom1;
    QLabel* CSZ_lab1;
    QLabel* CRK_lab1;
    QLabel* CZK_lab1;
    QLabel* CSKLP_lab1;
    pricing::PriceState& state;
    pricing::CompressorPrices prices;  // the amounts the labels show, lp_control_price among them
};

} // namespace windows
