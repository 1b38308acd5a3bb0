/*
 * Prices the evaporator side's motors, fans or pumps, together with the controller. One class
 * serves both: the factories choose the controls to read, and a null m_fansPerEvaporator marks the
 * pump case from then on. initialize supplies the first m_prices, and each change hands the
 * previous ones back to the rule. Both leave the subtotal in the shared state, from which the
 * window's total is made.
 */
#include "windows/evaporator_section.h"

#include "platform/controls/drop_down.h"
#include "platform/controls/spin_edit.h"
#include "windows/section_support.h"

namespace windows {

EvaporatorSection::EvaporatorSection(const WindowControls& controls, pricing::PriceState& state,
                                     pricing::ControllerList controllers, platform::DropDown* powerList,
                                     platform::SpinEdit* countBox, platform::SpinEdit* fansPerEvaporator)
    : m_powerList(powerList)
    , m_countBox(countBox)
    , m_fansPerEvaporator(fansPerEvaporator)
    , m_controller(controls.controller)
    , m_contactorsPriceLabel(controls.evaporatorContactorsPrice)
    , m_protectionPriceLabel(controls.evaporatorProtectionPrice)
    , m_controllerPriceLabel(controls.controllerPrice)
    , m_state(state)
    , m_controllers(controllers)
{
}

EvaporatorSection EvaporatorSection::forFans(const WindowControls& controls, pricing::PriceState& state,
                                             pricing::ControllerList controllers)
{
    // With fans, the count box holds the number of evaporators, not of motors; motorCount needs
    // the third control to get from one to the other.
    return EvaporatorSection(controls, state, controllers, controls.evaporatorFanPower, controls.evaporatorCount,
                             controls.evaporatorFanCount);
}

EvaporatorSection EvaporatorSection::forPumps(const WindowControls& controls, pricing::PriceState& state,
                                              pricing::ControllerList controllers)
{
    // Pumps have no second count, so motorCount takes the pump count as it stands.
    return EvaporatorSection(controls, state, controllers, controls.pumpPower, controls.pumpCount, nullptr);
}

void EvaporatorSection::initialize(const pricing::PriceList& priceList)
{
    m_powerList->selectPosition(0);
    m_controller->selectPosition(0);
    m_prices = pricing::initialEvaporatorPrices(m_controllers, priceList);
    m_state.evaporator_subtotal = m_prices.subtotal;
    showPrices();
}

void EvaporatorSection::change(const pricing::PriceList& priceList)
{
    const pricing::EvaporatorSelection selection{m_powerList->selectedPosition(), motorCount(),
                                                 m_controller->selectedPosition()};
    // m_prices is both input and result, so it must still hold the previous prices when the rule
    // runs.
    m_prices = pricing::priceEvaporatorMotors(selection, m_controllers, m_prices, priceList);
    showPrices();
    m_state.evaporator_subtotal = m_prices.subtotal;
}

int EvaporatorSection::motorCount() const
{
    // This test also keeps the null pointer from being read below.
    if (!m_fansPerEvaporator)
        return m_countBox->value();
    return pricing::fanMotorCount(m_countBox->value(), m_fansPerEvaporator->value());
}

void EvaporatorSection::showPrices() const
{
    showPrice(m_contactorsPriceLabel, m_prices.contactors);
    showPrice(m_protectionPriceLabel, m_prices.protection);
    showPrice(m_controllerPriceLabel, m_prices.controller);
}

} // namespace windows
