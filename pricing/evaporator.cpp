/*
 * Prices the evaporator side as motor switchgear multiplied by the motor count plus a single
 * controller, each falling back to the previous amount when its list position finds nothing.
 */
#include "pricing/evaporator.h"

#include "pricing/selection_input.h"

#include <algorithm>
#include <limits>

namespace pricing {

int fanMotorCount(int evaporators, int fansPerEvaporator)
{
    // Two int factors give at most about 4.6e18, which fits in 64 bits, so the limit below sees
    // the true product.
    const std::int64_t motors = pricedCount(evaporators) * pricedCount(fansPerEvaporator);
    return static_cast<int>(std::min<std::int64_t>(motors, std::numeric_limits<int>::max()));
}

EvaporatorPrices initialEvaporatorPrices(ControllerList controllers, const PriceList& priceList)
{
    return priceEvaporatorMotors({0, 1, 0}, controllers, {}, priceList);
}

EvaporatorPrices priceEvaporatorMotors(const EvaporatorSelection& selection, ControllerList controllers,
                                       const EvaporatorPrices& previous, const PriceList& priceList)
{
    const MotorSwitchgear motors =
        priceMotorSwitchgear(priceList.motors, selection.powerPosition, pricedCount(selection.motorCount), previous);
    const Money controller =
        entryAt(controllerPrices(priceList, controllers), selection.controllerPosition).value_or(previous.controller);
    return {motors, controller, motors.contactors + motors.protection + controller};
}

} // namespace pricing
