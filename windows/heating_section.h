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
} // namespace platform

namespace windows {

class HeatingSection {
public:
    HeatingSection(QWidget* client, pricing::PriceState& state, std::uint8_t electricCode);

    void initialize();
    void change();

    std::uint8_t heatingType() const { return m_heating_type; }
    bool electricSelected() const;
    void setHeaterControlsEnabled(bool enabled);
    void setAllControlsEnabled(bool enabled);
    void setPriceLabelsVisible(bool visible);

private:
    platform::DropDown* m_RGT_com;
    platform::DropDown* m_MEG_com;
    platform::SpinEdit* m_IG_se;
    platform::DropDown* m_RZG_com;
    QLabel* m_cen_gt_lab;
    QLabel* m_cen_zab_lab3;
    QLabel* m_cen_zg_lab;
    pricing::PriceState& m_state;
    std::uint8_t m_electricCode;
    std::uint8_t m_heating_type = 0;
    pricing::HeatingPrices m_prices;
};

} // namespace windows
