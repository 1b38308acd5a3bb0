/*
 * Turns the state of the heating controls into prices, labels and the shared heating_subtotal.
 * initialize has to run first, because it puts the lists at position 0 and fills m_prices, which
 * change then hands back to the pricing as the previous result. Neither of them updates the
 * window's total; the owning window does that afterwards. The enabling and visibility setters
 * touch the widgets alone and leave prices and subtotal as they are.
 */
#include "windows/heating_section.h"

#include "platform/controls/drop_down.h"
#include "platform/controls/spin_edit.h"
#include "windows/section_support.h"

namespace windows {

HeatingSection::HeatingSection(const WindowControls& controls, pricing::PriceState& state, std::uint8_t electricCode)
    : m_heatingType(controls.heatingType)
    , m_heaterPower(controls.heaterPower)
    , m_heaterCount(controls.heaterCount)
    , m_heaterSwitching(controls.heaterSwitching)
    , m_heatingPriceLabel(controls.heatingPrice)
    , m_protectionPriceLabel(controls.heaterProtectionPrice)
    , m_switchingPriceLabel(controls.heaterSwitchingPrice)
    , m_state(state)
    , m_electricCode(electricCode)
{
}

void HeatingSection::initialize(const pricing::PriceList& priceList)
{
    m_prices = pricing::initialHeatingPrices(priceList);
    m_state.heating_subtotal = m_prices.subtotal;
    for (auto* list : {m_heaterPower, m_heaterSwitching, m_heatingType})
        list->selectPosition(0);
    showPrice(m_heatingPriceLabel, m_prices.subtotal);
    showPrice(m_switchingPriceLabel, m_prices.switching);
    showPrice(m_protectionPriceLabel, m_prices.protection);
}

void HeatingSection::change(const pricing::PriceList& priceList)
{
    m_heatingCode = pricing::heatingTypeCode(m_heatingType->selectedPosition());
    const pricing::HeatingKind kind = pricing::heatingKind(m_heatingCode, m_electricCode);
    // With no type selected the heater controls keep their present state; otherwise electric
    // heating enables them and another kind disables them.
    if (kind != pricing::HeatingKind::NoneSelected)
        setHeaterControlsEnabled(kind == pricing::HeatingKind::Electric);
    const pricing::HeatingSelection selection{kind, m_heaterCount->value(), m_heaterPower->selectedPosition(),
                                              m_heaterSwitching->selectedPosition()};
    m_prices = pricing::priceHeating(selection, m_prices, priceList);
    showPrice(m_protectionPriceLabel, m_prices.protection);
    showPrice(m_switchingPriceLabel, m_prices.switching);
    m_state.heating_subtotal = m_prices.subtotal;
    showPrice(m_heatingPriceLabel, m_state.heating_subtotal);
}

bool HeatingSection::electricSelected() const
{
    // Reads the list itself, not m_heatingCode, so the answer does not depend on change having
    // run. Positions from the electric code upwards count: with code 2, position 1 gives false, 2
    // and 3 give true.
    return m_heatingType->selectedPosition() >= m_electricCode;
}

void HeatingSection::setHeaterControlsEnabled(bool enabled)
{
    m_heaterPower->setEnabled(enabled);
    m_heaterCount->setEnabled(enabled);
    m_heaterSwitching->setEnabled(enabled);
}

// Passing true enables the heater controls for a flat-price type too, so the caller has to narrow
// that again with setHeaterControlsEnabled(electricSelected()).
void HeatingSection::setAllControlsEnabled(bool enabled)
{
    m_heatingType->setEnabled(enabled);
    setHeaterControlsEnabled(enabled);
}

void HeatingSection::setPriceLabelsVisible(bool visible)
{
    m_heatingPriceLabel->setVisible(visible);
    m_protectionPriceLabel->setVisible(visible);
    m_switchingPriceLabel->setVisible(visible);
}

} // namespace windows
