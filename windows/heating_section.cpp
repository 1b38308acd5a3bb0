#include "windows/heating_section.h"

#include "platform/drop_down.h"
#include "platform/spin_edit.h"
#include "windows/section_support.h"

namespace windows {

HeatingSection::HeatingSection(QWidget* client, pricing::PriceState& state, std::uint8_t electricCode)
    : m_RGT_com(findControl<platform::DropDown>(client, "RGT_com"))
    , m_MEG_com(findControl<platform::DropDown>(client, "MEG_com"))
    , m_IG_se(findControl<platform::SpinEdit>(client, "IG_se"))
    , m_RZG_com(findControl<platform::DropDown>(client, "RZG_com"))
    , m_cen_gt_lab(findControl<QLabel>(client, "cen_gt_lab"))
    , m_cen_zab_lab3(findControl<QLabel>(client, "cen_zab_lab3"))
    , m_cen_zg_lab(findControl<QLabel>(client, "cen_zg_lab"))
    , m_state(state)
    , m_electricCode(electricCode)
{
}

void HeatingSection::initialize()
{
    m_prices = pricing::initialHeatingPrices();
    m_state.heating_subtotal = m_prices.subtotal;
    for (auto* list : {m_MEG_com, m_RZG_com, m_RGT_com})
        list->selectPosition(0);
    showPrice(m_cen_gt_lab, m_prices.subtotal);
    showPrice(m_cen_zg_lab, m_prices.switching);
    showPrice(m_cen_zab_lab3, m_prices.protection);
}

void HeatingSection::change()
{
    m_heating_type = pricing::heatingTypeCode(m_RGT_com->selectedPosition());
    const pricing::HeatingKind kind = pricing::heatingKind(m_heating_type, m_electricCode);
    if (kind != pricing::HeatingKind::NoneSelected)
        setHeaterControlsEnabled(kind == pricing::HeatingKind::Electric);
    const pricing::HeatingSelection selection{kind, m_IG_se->value(), m_MEG_com->selectedPosition(),
                                              m_RZG_com->selectedPosition()};
    m_prices = pricing::priceHeating(selection, m_prices);
    showPrice(m_cen_zab_lab3, m_prices.protection);
    showPrice(m_cen_zg_lab, m_prices.switching);
    m_state.heating_subtotal = m_prices.subtotal;
    showPrice(m_cen_gt_lab, m_state.heating_subtotal);
}

bool HeatingSection::electricSelected() const
{
    return m_RGT_com->selectedPosition() >= m_electricCode;
}

void HeatingSection::setHeaterControlsEnabled(bool enabled)
{
    m_MEG_com->setEnabled(enabled);
    m_IG_se->setEnabled(enabled);
    m_RZG_com->setEnabled(enabled);
}

void HeatingSection::setAllControlsEnabled(bool enabled)
{
    m_RGT_com->setEnabled(enabled);
    setHeaterControlsEnabled(enabled);
}

void HeatingSection::setPriceLabelsVisible(bool visible)
{
    m_cen_gt_lab->setVisible(visible);
    m_cen_zab_lab3->setVisible(visible);
    m_cen_zg_lab->setVisible(visible);
}

} // namespace windows
