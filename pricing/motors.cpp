/*
 * Prices a section's switchgear by looking up contactor and protection at one power position and
 * multiplying both by the motor count.
 */
#include "pricing/motors.h"

#include "pricing/selection_input.h"

namespace pricing {

MotorSwitchgear priceMotorSwitchgear(const MotorPriceTable& table, int powerPosition, std::int64_t count,
                                     const MotorSwitchgear& previous)
{
    const auto contactor = entryAt(table.contactor, powerPosition);
    const auto protection = entryAt(table.protection, powerPosition);
    // Both amounts are renewed together or kept together.
    if (!contactor || !protection)
        return previous;
    return {contactor->times(count), protection->times(count)};
}

} // namespace pricing
