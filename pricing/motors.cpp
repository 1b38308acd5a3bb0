#include "pricing/motors.h"

#include "pricing/selection_input.h"

namespace pricing {

MotorSwitchgear priceMotorSwitchgear(int powerPosition, std::int64_t count, const MotorSwitchgear& previous)
{
    const auto contactor = entryAt(motorContactorPrice, powerPosition);
    const auto protection = entryAt(motorProtectionPrice, powerPosition);
    if (!contactor || !protection)
        return previous;
    return {contactor->times(count), protection->times(count)};
}

} // namespace pricing
