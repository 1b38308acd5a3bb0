/*
 * Prices the compressor part of a configuration from five controls and shows the result in four
 * labels. The starting prices come from initialize, which has to run before change, because each
 * calculation takes the previous prices as input. A change passes the selection to the pricing
 * code, updates the labels and may set the starter type back with a notice. Both paths store the
 * subtotal in the shared PriceState, from which the window's total is summed.
 */
#include "windows/compressor_section.h"

#include "platform/controls/drop_down.h"
#include "platform/controls/spin_edit.h"
#include "platform/desktop/messages.h"
#include "windows/section_support.h"

namespace windows {

namespace {

const char* const softStarterNotice =
    "W przypadku rozruchu kompresora typu SOFTSTART dla kompresorów o parametrach: 75kW 142A i 90kW 185A "
    "rozruch typu SOFTSTART jest wykonywany tylko na zamówienie.";

} // namespace

// Keeps plain pointers to the controls and a reference to the state, and deletes none of them, so
// all must outlive the section.
CompressorSection::CompressorSection(const WindowControls& controls, pricing::PriceState& state)
    : m_compressorPower(controls.compressorPower)
    , m_compressorCount(controls.compressorCount)
    , m_starterType(controls.starterType)
    , m_compressorProtection(controls.compressorProtection)
    , m_lpControl(controls.lpControl)
    , m_cabinetPriceLabel(controls.cabinetPrice)
    , m_startersPriceLabel(controls.compressorStartersPrice)
    , m_protectionPriceLabel(controls.compressorProtectionPrice)
    , m_lpControlPriceLabel(controls.lpControlPrice)
    , m_state(state)
{
}

void CompressorSection::initialize(const pricing::PriceList& priceList)
{
    m_prices = pricing::initialCompressorPrices(priceList);
    m_state.compressor_subtotal = m_prices.subtotal;
    // Only the drop-downs are reset; the compressor count keeps its value.
    for (auto* list : {m_compressorPower, m_starterType, m_compressorProtection, m_lpControl})
        list->selectPosition(0);
    showPrices();
}

void CompressorSection::change(const pricing::PriceList& priceList)
{
    const pricing::CompressorSelection selection{
        m_compressorPower->selectedPosition(), m_compressorCount->value(), m_starterType->selectedPosition(),
        m_compressorProtection->selectedPosition(), m_lpControl->selectedPosition()};
    const pricing::CompressorResult result = pricing::priceCompressors(selection, m_prices, priceList);
    m_prices = result.prices;
    showPrice(m_protectionPriceLabel, m_prices.protection);
    showPrice(m_cabinetPriceLabel, m_prices.cabinet);
    showPrice(m_startersPriceLabel, m_prices.starters);
    // The three labels above already show the new prices when the notice opens; the LP label and
    // the subtotal follow once it is closed.
    if (result.starterSetBackToDirect) {
        m_starterType->selectPosition(0);
        // Modal: while it is open the window's deactivation still sums the old subtotal.
        platform::showNotice(m_starterType->window(), QString::fromUtf8(softStarterNotice));
    }
    showPrice(m_lpControlPriceLabel, m_prices.lpControl);
    m_state.compressor_subtotal = m_prices.subtotal;
}

void CompressorSection::showPrices() const
{
    showPrice(m_lpControlPriceLabel, m_prices.lpControl);
    showPrice(m_protectionPriceLabel, m_prices.protection);
    showPrice(m_startersPriceLabel, m_prices.starters);
    showPrice(m_cabinetPriceLabel, m_prices.cabinet);
}

} // namespace windows
