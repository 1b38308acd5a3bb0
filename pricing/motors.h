// The rule that prices the contactors and protection of a section's motors (condenser fans, AHU
// and evaporator fans, chiller pumps) from the price list's motor table.
#pragma once

#include "pricing/money.h"
#include "pricing/price_list.h"

#include <cstdint>

namespace pricing {

// The contactors and the protection of the motors a section switches.
struct MotorSwitchgear {
    Money contactors;
    Money protection;
};

// For count motors of the power at a list position; a position with no table entry keeps previous.
MotorSwitchgear priceMotorSwitchgear(const MotorPriceTable& table, int powerPosition, std::int64_t count,
                                     const MotorSwitchgear& previous);

} // namespace pricing
