#include "compressor_section.h"

#include "platform/drop_down.h"
#include "platform/messages.h"
#include "platform/spin_edit.h"
#include "section_support.h"

namespace windows {

namespace {

const char* const softStarterNotice =
    "W przypadku rozruchu kompresora typu SOFTSTART dla kompresorów o parametrach: 75kW 142A i 90kW 185A "
    "rozruch typu SOFTSTART jest wykonywany tylko na zamówienie.";

} // namespace

CompressorSection::CompressorSection(QWidget* client, pricing::PriceState& state)
    : MEKcom1(findControl<platform::DropDown>(client, "MEKcom1")),
      IKse1(findControl<platform::SpinEdit>(client, "IKse1")),
      RRKcom1(findControl<platform::DropDown>(client, "RRKcom1")),
      RZKcom1(findControl<platform::DropDown>(client, "RZKcom1")),
      SKLPcom1(findControl<platform::DropDown>(client, "SKLPcom1")),
      CSZ_lab1(findControl<QLabel>(client, "CSZ_lab1")),
      CRK_lab1(findControl<QLabel>(client, "CRK_lab1")),
      CZK_lab1(findControl<QLabel>(client, "CZK_lab1")),
      CSKLP_lab1(findControl<QLabel>(client, "CSKLP_lab1")),
      state(state)
{
}

void CompressorSection::initialize()
{
    prices = pricing::initialCompressorPrices();
    state.compressor_subtotal = prices.subtotal;
    for (auto* list : {MEKcom1, RRKcom1, RZKcom1, SKLPcom1})
        list->selectPosition(0);
    showPrices();
}

void CompressorSection::change()
{
    const pricing::CompressorSelection selection{MEKcom1->selectedPosition(), IKse1->value(),
                                                 RRKcom1->selectedPosition(), RZKcom1->selectedPosition(),
                                                 SKLPcom1->selectedPosition()};
    const pricing::CompressorResult result = pricing::priceCompressors(selection, prices);
    prices = result.prices;
    showPrice(CZK_lab1, prices.protection);
    showPrice(CSZ_lab1, prices.cabinet);
    showPrice(CRK_lab1, prices.starters);
    if (result.starterSetBackToDirect) {
        RRKcom1->selectPosition(0);
        // Modal: while it is open the window's deactivation still sums the old subtotal.
        platform::showNotice(RRKcom1->window(), QString::fromUtf8(softStarterNotice));
    }
    showPrice(CSKLP_lab1, prices.lpControl);
    state.compressor_subtotal = prices.subtotal;
}

void CompressorSection::showPrices() const
{
    showPrice(CSKLP_lab1, prices.lpControl);
    showPrice(CZK_lab1, prices.protection);
    showPrice(CRK_lab1, prices.starters);
    showPrice(CSZ_lab1, prices.cabinet);
}

} // namespace windows
