#include "pricing/heating.h"

#include "pricing/selection_input.h"

#include <array>

namespace pricing {

namespace {

// Per heater, by the position of the heater power list, "3kW" to "30kW".
constexpr std::array<Money, 9> heaterProtectionPrice{9335_gr,  9335_gr,  9600_gr,  12692_gr, 15153_gr,
                                                     19000_gr, 20000_gr, 25000_gr, 30000_gr};

// Per heater, by switching position ("Stycznik", "Pulser") and then heater power position.
constexpr std::array<std::array<Money, 9>, 2> heaterSwitchingPrice{{
    {9100_gr, 9100_gr, 9600_gr, 12000_gr, 15000_gr, 23000_gr, 25000_gr, 37000_gr, 37000_gr},
    {120000_gr, 120000_gr, 120000_gr, 120000_gr, 120000_gr, 190000_gr, 190000_gr, 190000_gr, 190000_gr},
}};

HeatingPrices electricHeatingPrices(const HeatingSelection& selection, const HeatingPrices& previous)
{
    const std::int64_t count = pricedCount(selection.heaterCount);
    HeatingPrices prices = previous;
    if (const auto protection = entryAt(heaterProtectionPrice, selection.powerPosition))
        prices.protection = protection->times(count);
    if (const auto switchingRow = entryAt(heaterSwitchingPrice, selection.switchingPosition)) {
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
    if (code < electricCode)
        return HeatingKind::Flat;
    return code == electricCode ? HeatingKind::Electric : HeatingKind::NoneSelected;
}

HeatingPrices initialHeatingPrices()
{
    return priceHeating({HeatingKind::Flat, 1, 0, 0}, {});
}

HeatingPrices priceHeating(const HeatingSelection& selection, const HeatingPrices& previous)
{
    switch (selection.kind) {
    case HeatingKind::Flat:
        return {Money{}, Money{}, flatHeatingPrice};
    case HeatingKind::Electric:
        return electricHeatingPrices(selection, previous);
    case HeatingKind::NoneSelected:
        break;
    }
    return previous;
}

} // namespace pricing
