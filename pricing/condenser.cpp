#include "pricing/condenser.h"

#include "pricing/selection_input.h"

namespace pricing {

namespace {

enum ControlPosition { pressureSwitchControl = 0, controllerControl = 1, inverterControl = 2 };

constexpr Money pressureSwitchPrice = 50_zl;
constexpr Money controllerPrice = 750_zl;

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
    const MotorSwitchgear motors = priceMotorSwitchgear(selection.powerPosition, count, previous);
    const Money fanControl = fanControlAmount(selection, count, previous.fanControl, inverterPricing);
    return {motors, fanControl, motors.contactors + motors.protection + fanControl};
}

} // namespace pricing
