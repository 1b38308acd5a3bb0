#include "windows/evaporator_section.h"

#include "platform/drop_down.h"
#include "platform/spin_edit.h"
#include "windows/section_support.h"

namespace windows {

EvaporatorSection::EvaporatorSection(QWidget* client, pricing::PriceState& state,
                                     std::span<const pricing::Money> controllerPrice, const char* powerListName)
    : m_powerList(findControl<platform::DropDown>(client, powerListName))
    , m_countBox(nullptr)
    , m_SC_com(findControl<platform::DropDown>(client, "SC_com"))
    , m_cen_sty_lab2(findControl<QLabel>(client, "cen_sty_lab2"))
    , m_cen_zab_lab2(findControl<QLabel>(client, "cen_zab_lab2"))
    , m_cen_ste_lab2(findControl<QLabel>(client, "cen_ste_lab2"))
    , m_state(state)
    , m_controllerPrice(controllerPrice)
{
}

EvaporatorSection EvaporatorSection::forFans(QWidget* client, pricing::PriceState& state,
                                             std::span<const pricing::Money> controllerPrice)
{
    EvaporatorSection section(client, state, controllerPrice, "MEWC_com");
    section.m_countBox = findControl<platform::SpinEdit>(client, "IP_se");
    section.m_fansPerEvaporator = findControl<platform::SpinEdit>(client, "IWCK_se");
    return section;
}

EvaporatorSection EvaporatorSection::forPumps(QWidget* client, pricing::PriceState& state,
                                              std::span<const pricing::Money> controllerPrice)
{
    EvaporatorSection section(client, state, controllerPrice, "MEPP_com");
    section.m_countBox = findControl<platform::SpinEdit>(client, "IPP_se");
    return section;
}

void EvaporatorSection::initialize()
{
    m_powerList->selectPosition(0);
    m_SC_com->selectPosition(0);
    m_prices = pricing::initialEvaporatorPrices();
    m_state.evaporator_subtotal = m_prices.subtotal;
    showPrices();
}

void EvaporatorSection::change()
{
    const pricing::EvaporatorSelection selection{m_powerList->selectedPosition(), motorCount(),
                                                 m_SC_com->selectedPosition()};
    m_prices = pricing::priceEvaporatorMotors(selection, m_controllerPrice, m_prices);
    showPrices();
    m_state.evaporator_subtotal = m_prices.subtotal;
}

int EvaporatorSection::motorCount() const
{
    if (!m_fansPerEvaporator)
        return m_countBox->value();
    return pricing::fanMotorCount(m_countBox->value(), m_fansPerEvaporator->value());
}

void EvaporatorSection::showPrices() const
{
    showPrice(m_cen_sty_lab2, m_prices.contactors);
    showPrice(m_cen_zab_lab2, m_prices.protection);
    showPrice(m_cen_ste_lab2, m_prices.controller);
}

} // namespace windows
