// The heating or defrost section: flat-price types and electric heating priced per heater.
// Records heating_type, the low 8 bits of the heating type's position, for the order summary.
#pragma once

#include "pricing/heating.h"
#include "pricing/price_state.h"

#include <cstdint>

class QLabel;
class QWidget;

namespace platform {
class DropDown;
class SpinEdit;
}

namespace windows {

class HeatingSection {
public:
    HeatingSection(QWidget* client, pricing::PriceState& state, std::uint8_t electricCode);

    void initialize();
    void change();

    std::uint8_t heatingType() const { return heating_type; }
    bool electricSelected() const;
    void setHeaterControlsEnabled(bool enabled);
    void setAllControlsEnabled(bool enabled);
    void setPriceLabelsVisible(bool visible);

private:
    platform::DropDown* RGT_com;
    platform::DropDown* MEG_com;
    platform::SpinEdit* IG_se;
    platform::DropDown* RZG_com;
    QLabel* cen_gt_lab;
    QLabel* cen_zab_lab3;
    QLabel* cen_zg_lab;
    pricing::PriceState& state;
    std::uint8_t electric_code;
    std::uint8_t heating_type = 0;
    pricing::HeatingPrices prices;
};

} // namespace windows
