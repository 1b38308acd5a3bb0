/*
 * Prices the condenser fans and keeps the last result in m_prices, which each change passes back
 * into the pricing rule. initialize therefore has to come first, to give the rule its starting
 * prices.
 */
#include "windows/condenser_section.h"

#include "platform/controls/drop_down.h"
#include "platform/controls/spin_edit.h"
#include "windows/section_support.h"

namespace windows {

// Copies the control and label pointers as they stand, so the window must have built them before
// it makes the section.
CondenserSection::CondenserSection(const WindowControls& controls, pricing::PriceState& state,
                                   pricing::InverterPricing inverterPricing)
    : m_fanPower(controls.condenserFanPower)
    , m_fanCount(controls.condenserFanCount)
    , m_fanControl(controls.condenserFanControl)
    , m_contactorsPriceLabel(controls.condenserContactorsPrice)
    , m_protectionPriceLabel(controls.condenserProtectionPrice)
    , m_fanControlPriceLabel(controls.condenserFanControlPrice)
    , m_state(state)
    , m_inverterPricing(inverterPricing)
{
}

void CondenserSection::initialize(const pricing::PriceList& priceList)
{
    // The fan count keeps its value; the starting prices do not depend on it.
    m_fanPower->selectPosition(0);
    m_fanControl->selectPosition(0);
    m_prices = pricing::initialCondenserPrices(priceList);
    m_state.condenser_subtotal = m_prices.subtotal;
    showPrices();
}

void CondenserSection::change(const pricing::PriceList& priceList)
{
    const pricing::CondenserSelection selection{m_fanPower->selectedPosition(), m_fanCount->value(),
                                                m_fanControl->selectedPosition()};
    m_prices = pricing::priceCondenserFans(selection, m_prices, m_inverterPricing, priceList);
    showPrices();
    // Stored before returning, because ConfigWindow recomputes the total from the state right
    // after this call.
    m_state.condenser_subtotal = m_prices.subtotal;
}

void CondenserSection::showPrices() const
{
    showPrice(m_contactorsPriceLabel, m_prices.contactors);
    showPrice(m_fanControlPriceLabel, m_prices.fanControl);
    showPrice(m_protectionPriceLabel, m_prices.protection);
}

} // namespace windows
