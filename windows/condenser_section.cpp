#include "condenser_section.h"

#include "platform/drop_down.h"
#include "platform/spin_edit.h"
#include "section_support.h"

namespace windows {

CondenserSection::CondenserSection(QWidget* client, pricing::PriceState& state,
                                   pricing::InverterPricing inverterPricing)
    : MEWScom(findControl<platform::DropDown>(client, "MEWScom")),
      IWed(findControl<platform::SpinEdit>(client, "IWed")),
      SWScom(findControl<platform::DropDown>(client, "SWScom")),
      cen_sty_lab(findControl<QLabel>(client, "cen_sty_lab")),
      cen_zab_lab(findControl<QLabel>(client, "cen_zab_lab")),
      cen_ste_lab(findControl<QLabel>(client, "cen_ste_lab")),
      state(state),
      inverterPricing(inverterPricing)
{
}

void CondenserSection::initialize()
{
    MEWScom->selectPosition(0);
    SWScom->selectPosition(0);
    prices = pricing::initialCondenserPrices();
    state.condenser_subtotal = prices.subtotal;
    showPrices();
}

void CondenserSection::change()
{
    const pricing::CondenserSelection selection{MEWScom->selectedPosition(), IWed->value(),
                                                SWScom->selectedPosition()};
    prices = pricing::priceCondenserFans(selection, prices, inverterPricing);
    showPrices();
    state.condenser_subtotal = prices.subtotal;
}

void CondenserSection::showPrices() const
{
    showPrice(cen_sty_lab, prices.contactors);
    showPrice(cen_ste_lab, prices.fanControl);
    showPrice(cen_zab_lab, prices.protection);
}

} // namespace windows
