#include "heating.h"

#include "selection_input.h"

#include <array>

namespace pricing {

namespace {

constexpr Money gr(std::int64_t grosze)
{
    return Money::fromGrosze(grosze);
}

// Per heater, by the position of the heater power list, "3kW" to "30kW".
constexpr std::array<Money, 9> heaterProtectionPrice{
    gr(9335), gr(9335), gr(9600), gr(12692), gr(15153), gr(19000), gr(20000), gr(25000), gr(30000)};

// Per heater, by switching position ("Stycznik", "Pulser") and then heater power position.
constexpr std::array<std::array<Money, 9>, 2> heaterSwitchingPrice{{
    {gr(9100), gr(9100), gr(9600), gr(12000), gr(15000), gr(23000), gr(25000), gr(37000), gr(37000)},
    {gr(120000), gr(120000), gr(120000), gr(120000), gr(120000), gr(190000), gr(190000), gr(190000), gr(190000)},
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
