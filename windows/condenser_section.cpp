#include "windows/condenser_section.h"

#include "platform/drop_down.h"
#include "platform/spin_edit.h"
#include "windows/section_support.h"

namespace windows {

CondenserSection::CondenserSection(QWidget* client, pricing::PriceState& state,
                                   pricing::InverterPricing inverterPricing)
    : m_MEWScom(findControl<platform::DropDown>(client, "MEWScom"))
    , m_IWed(findControl<platform::SpinEdit>(client, "IWed"))
    , m_SWScom(findControl<platform::DropDown>(client, "SWScom"))
    , m_cen_sty_lab(findControl<QLabel>(client, "cen_sty_lab"))
    , m_cen_zab_lab(findControl<QLabel>(client, "cen_zab_lab"))
    , m_cen_ste_lab(findControl<QLabel>(client, "cen_ste_lab"))
    , m_state(state)
    , m_inverterPricing(inverterPricing)
{
}

void CondenserSection::initialize()
{
    m_MEWScom->selectPosition(0);
    m_SWScom->selectPosition(0);
    m_prices = pricing::initialCondenserPrices();
    m_state.condenser_subtotal = m_prices.subtotal;
    showPrices();
}

void CondenserSection::change()
{
    const pricing::CondenserSelection selection{m_MEWScom->selectedPosition(), m_IWed->value(),
                                                m_SWScom->selectedPosition()};
    m_prices = pricing::priceCondenserFans(selection, m_prices, m_inverterPricing);
    showPrices();
    m_state.condenser_subtotal = m_prices.subtotal;
}

void CondenserSection::showPrices() const
{
    showPrice(m_cen_sty_lab, m_prices.contactors);
    showPrice(m_cen_ste_lab, m_prices.fanControl);
    showPrice(m_cen_zab_lab, m_prices.protection);
}

} // namespace windows
