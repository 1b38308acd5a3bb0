#include "evaporator.h"

#include "motor_tables.h"
#include "selection_input.h"

#include <algorithm>
#include <limits>

namespace pricing {

int fanMotorCount(int evaporators, int fansPerEvaporator)
{
    const std::int64_t motors = pricedCount(evaporators) * pricedCount(fansPerEvaporator);
    return static_cast<int>(std::min<std::int64_t>(motors, std::numeric_limits<int>::max()));
}

EvaporatorPrices initialEvaporatorPrices()
{
    return priceEvaporatorMotors({0, 1, 0}, ahuControllerZloty, {});
}

EvaporatorPrices priceEvaporatorMotors(const EvaporatorSelection& selection,
                                       std::span<const std::int64_t> controllerZloty,
                                       const EvaporatorPrices& previous)
{
    const std::int64_t count = pricedCount(selection.motorCount);
    EvaporatorPrices prices = previous;
    if (const auto contactor = entryAt(motorContactorPrice, selection.powerPosition))
        prices.contactors = contactor->times(count);
    if (const auto protection = entryAt(motorProtectionPrice, selection.powerPosition))
        prices.protection = protection->times(count);
    if (const auto controller = entryAt(controllerZloty, selection.controllerPosition))
        prices.controller = Money::fromZloty(*controller);
    prices.subtotal = prices.contactors + prices.protection + prices.controller;
    return prices;
}

} // namespace pricing
