#include "heating_section.h"

#include "platform/drop_down.h"
#include "platform/spin_edit.h"
#include "section_support.h"

namespace windows {

HeatingSection::HeatingSection(QWidget* client, pricing::PriceState& state, std::uint8_t electricCode)
    : RGT_com(findControl<platform::DropDown>(client, "RGT_com")),
      MEG_com(findControl<platform::DropDown>(client, "MEG_com")),
      IG_se(findControl<platform::SpinEdit>(client, "IG_se")),
      RZG_com(findControl<platform::DropDown>(client, "RZG_com")),
      cen_gt_lab(findControl<QLabel>(client, "cen_gt_lab")),
      cen_zab_lab3(findControl<QLabel>(client, "cen_zab_lab3")),
      cen_zg_lab(findControl<QLabel>(client, "cen_zg_lab")),
      state(state),
      electric_code(electricCode)
{
}

void HeatingSection::initialize()
{
    prices = pricing::initialHeatingPrices();
    state.heating_subtotal = prices.subtotal;
    for (auto* list : {MEG_com, RZG_com, RGT_com})
        list->selectPosition(0);
    showPrice(cen_gt_lab, prices.subtotal);
    showPrice(cen_zg_lab, prices.switching);
    showPrice(cen_zab_lab3, prices.protection);
}

void HeatingSection::change()
{
    heating_type = pricing::heatingTypeCode(RGT_com->selectedPosition());
    const pricing::HeatingKind kind = pricing::heatingKind(heating_type, electric_code);
    if (kind != pricing::HeatingKind::NoneSelected)
        setHeaterControlsEnabled(kind == pricing::HeatingKind::Electric);
    const pricing::HeatingSelection selection{kind, IG_se->value(), MEG_com->selectedPosition(),
                                              RZG_com->selectedPosition()};
    prices = pricing::priceHeating(selection, prices);
    showPrice(cen_zab_lab3, prices.protection);
    showPrice(cen_zg_lab, prices.switching);
    state.heating_subtotal = prices.subtotal;
    showPrice(cen_gt_lab, state.heating_subtotal);
}

bool HeatingSection::electricSelected() const
{
    return RGT_com->selectedPosition() >= electric_code;
}

void HeatingSection::setHeaterControlsEnabled(bool enabled)
{
    MEG_com->setEnabled(enabled);
    IG_se->setEnabled(enabled);
    RZG_com->setEnabled(enabled);
}

void HeatingSection::setAllControlsEnabled(bool enabled)
{
    RGT_com->setEnabled(enabled);
    setHeaterControlsEnabled(enabled);
}

void HeatingSection::setPriceLabelsVisible(bool visible)
{
    cen_gt_lab->setVisible(visible);
    cen_zab_lab3->setVisible(visible);
    cen_zg_lab->setVisible(visible);
}

} // namespace windows
