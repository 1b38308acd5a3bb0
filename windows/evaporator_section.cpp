#include "evaporator_section.h"

#include "platform/drop_down.h"
#include "platform/spin_edit.h"
#include "section_support.h"

namespace windows {

EvaporatorSection::EvaporatorSection(QWidget* client, pricing::PriceState& state,
                                     std::span<const pricing::Money> controllerPrice, const char* powerListName)
    : powerList(findControl<platform::DropDown>(client, powerListName)),
      countBox(nullptr),
      SC_com(findControl<platform::DropDown>(client, "SC_com")),
      cen_sty_lab2(findControl<QLabel>(client, "cen_sty_lab2")),
      cen_zab_lab2(findControl<QLabel>(client, "cen_zab_lab2")),
      cen_ste_lab2(findControl<QLabel>(client, "cen_ste_lab2")),
      state(state),
      controllerPrice(controllerPrice)
{
}

EvaporatorSection EvaporatorSection::forFans(QWidget* client, pricing::PriceState& state,
                                             std::span<const pricing::Money> controllerPrice)
{
    EvaporatorSection section(client, state, controllerPrice, "MEWC_com");
    section.countBox = findControl<platform::SpinEdit>(client, "IP_se");
    section.fansPerEvaporator = findControl<platform::SpinEdit>(client, "IWCK_se");
    return section;
}

EvaporatorSection EvaporatorSection::forPumps(QWidget* client, pricing::PriceState& state,
                                              std::span<const pricing::Money> controllerPrice)
{
    EvaporatorSection section(client, state, controllerPrice, "MEPP_com");
    section.countBox = findControl<platform::SpinEdit>(client, "IPP_se");
    return section;
}

void EvaporatorSection::initialize()
{
    powerList->selectPosition(0);
    SC_com->selectPosition(0);
    prices = pricing::initialEvaporatorPrices();
    state.evaporator_subtotal = prices.subtotal;
    showPrices();
}

void EvaporatorSection::change()
{
    const pricing::EvaporatorSelection selection{powerList->selectedPosition(), motorCount(),
                                                 SC_com->selectedPosition()};
    prices = pricing::priceEvaporatorMotors(selection, controllerPrice, prices);
    showPrices();
    state.evaporator_subtotal = prices.subtotal;
}

int EvaporatorSection::motorCount() const
{
    if (!fansPerEvaporator)
        return countBox->value();
    return pricing::fanMotorCount(countBox->value(), fansPerEvaporator->value());
}

void EvaporatorSection::showPrices() const
{
    showPrice(cen_sty_lab2, prices.contactors);
    showPrice(cen_zab_lab2, prices.protection);
    showPrice(cen_ste_lab2, prices.controller);
}

} // namespace windows
