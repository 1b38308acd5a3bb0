/*
 * Turns a heating type into a kind and prices the section by it. A flat kind replaces the whole
 * result, an electric one updates amounts found by heater power, and no selection returns previous
 * untouched.
 */
#include "pricing/heating.h"

#include "pricing/selection_input.h"

namespace pricing {

namespace {

HeatingPrices electricHeatingPrices(const HeatingPriceTable& table, const HeatingSelection& selection,
                                    const HeatingPrices& previous)
{
    const std::int64_t count = pricedCount(selection.heaterCount);
    // Starting from previous lets protection and switching fall back separately: with a power but
    // no switching item, only protection is renewed.
    HeatingPrices prices = previous;
    if (const auto protection = entryAt(table.protection, selection.powerPosition))
        prices.protection = protection->times(count);
    if (const auto switchingRow = entryAt(table.switching, selection.switchingPosition)) {
        if (const auto switching = entryAt(*switchingRow, selection.powerPosition))
            prices.switching = switching->times(count);
    }
    prices.subtotal = prices.protection + prices.switching;
    return prices;
}

} // namespace

std::uint8_t heatingTypeCode(int selectedPosition)
{
    return static_cast<std::uint8_t>(selectedPosition & 0xFF);
}

HeatingKind heatingKind(std::uint8_t code, std::uint8_t electricCode)
{
    // With an electric code of 2, codes 0 and 1 are Flat, 2 is Electric and 255 is NoneSelected.
    if (code < electricCode)
        return HeatingKind::Flat;
    return code == electricCode ? HeatingKind::Electric : HeatingKind::NoneSelected;
}

HeatingPrices initialHeatingPrices(const PriceList& priceList)
{
    return priceHeating({HeatingKind::Flat, 1, 0, 0}, {}, priceList);
}

HeatingPrices priceHeating(const HeatingSelection& selection, const HeatingPrices& previous, const PriceList& priceList)
{
    switch (selection.kind) {
    case HeatingKind::Flat:
        // Clears the electric amounts too, so a later electric selection without a power item
        // keeps zeros.
        return {Money{}, Money{}, priceList.heating.flat};
    case HeatingKind::Electric:
        return electricHeatingPrices(priceList.heating, selection, previous);
    case HeatingKind::NoneSelected:
        break;
    }
    return previous;
}

} // namespace pricing
