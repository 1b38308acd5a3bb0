#include "condenser.h"

#include "motor_tables.h"
#include "selection_input.h"

namespace pricing {

namespace {

enum ControlPosition { pressureSwitchControl = 0, controllerControl = 1, inverterControl = 2 };

constexpr Money pressureSwitchPrice = Money::fromZloty(50);
constexpr Money controllerPrice = Money::fromZloty(750);

Money fanControlAmount(const CondenserSelection& selection, std::int64_t count, Money previous,
                       InverterPricing inverterPricing)
{
    switch (selection.controlPosition) {
    case pressureSwitchControl:
        return pressureSwitchPrice;
    case controllerControl:
        return controllerPrice;
    case inverterControl: {
        const auto inverter = entryAt(fanInverterPrice, selection.powerPosition);
        if (!inverter)
            return previous;
        return inverterPricing == InverterPricing::PerFan ? inverter->times(count) : *inverter;
    }
    default:
        return previous;
    }
}

} // namespace

CondenserPrices initialCondenserPrices()
{
    return priceCondenserFans({0, 1, pressureSwitchControl}, {}, InverterPricing::PerFan);
}

CondenserPrices priceCondenserFans(const CondenserSelection& selection, const CondenserPrices& previous,
                                   InverterPricing inverterPricing)
{
    const std::int64_t count = pricedCount(selection.count);
    CondenserPrices prices = previous;
    if (const auto contactor = entryAt(motorContactorPrice, selection.powerPosition))
        prices.contactors = contactor->times(count);
    if (const auto protection = entryAt(motorProtectionPrice, selection.powerPosition))
        prices.protection = protection->times(count);
    prices.fanControl = fanControlAmount(selection, count, previous.fanControl, inverterPricing);
    prices.subtotal = prices.contactors + prices.protection + prices.fanControl;
    return prices;
}

} // namespace pricing
