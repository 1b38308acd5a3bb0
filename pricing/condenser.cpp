/*
 * Builds the condenser section's prices from three amounts: contactors and protection from the
 * shared motor rule, and one fan control amount. Nothing is stored between calls, so the caller
 * hands the last result back as previous. An amount that finds no entry is carried over from it,
 * and the subtotal is summed afresh from whatever mix results.
 */
#include "pricing/condenser.h"

#include "pricing/selection_input.h"

namespace pricing {

namespace {

enum ControlPosition { pressureSwitchControl = 0, controllerControl = 1, inverterControl = 2 };

Money fanControlAmount(const CondenserPriceTable& table, const CondenserSelection& selection, std::int64_t count,
                       Money previous, InverterPricing inverterPricing)
{
    switch (selection.controlPosition) {
    case pressureSwitchControl:
        return table.pressureSwitch;
    case controllerControl:
        return table.controller;
    case inverterControl: {
        const auto inverter = entryAt(table.inverter, selection.powerPosition);
        if (!inverter)
            return previous;
        // Three fans at 1500 zł each give 4500 zł with PerFan and 1500 zł otherwise.
        return inverterPricing == InverterPricing::PerFan ? inverter->times(count) : *inverter;
    }
    default:
        return previous;
    }
}

} // namespace

CondenserPrices initialCondenserPrices(const PriceList& priceList)
{
    // Every position here has a table entry, so the zero amounts in the empty previous never show.
    return priceCondenserFans({0, 1, pressureSwitchControl}, {}, InverterPricing::PerFan, priceList);
}

CondenserPrices priceCondenserFans(const CondenserSelection& selection, const CondenserPrices& previous,
                                   InverterPricing inverterPricing, const PriceList& priceList)
{
    const std::int64_t count = pricedCount(selection.count);
    const MotorSwitchgear motors = priceMotorSwitchgear(priceList.motors, selection.powerPosition, count, previous);
    const Money fanControl =
        fanControlAmount(priceList.condenser, selection, count, previous.fanControl, inverterPricing);
    return {motors, fanControl, motors.contactors + motors.protection + fanControl};
}

} // namespace pricing
