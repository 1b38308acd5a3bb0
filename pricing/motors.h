// Prices per motor by the six motor power items "3kW" to "15 kW": contactor and protection
// (condenser fans, AHU and evaporator fans, chiller pumps) and the condenser fan inverter,
// and the rule that prices the contactors and protection of a section's motors.
#pragma once

#include "pricing/money.h"

#include <array>
#include <cstdint>

namespace pricing {

inline constexpr std::array<Money, 6> motorContactorPrice{91_zl, 93_zl, 96_zl, 120_zl, 150_zl, 230_zl};
inline constexpr std::array<Money, 6> motorProtectionPrice{69_zl, 69_zl, 91_zl, 91_zl, 91_zl, 99_zl};
inline constexpr std::array<Money, 6> fanInverterPrice{1500_zl, 1500_zl, 2500_zl, 3000_zl, 5000_zl, 6000_zl};

// The contactors and the protection of the motors a section switches.
struct MotorSwitchgear {
    Money contactors;
    Money protection;
};

// For count motors of the power at a list position; a position with no table entry keeps previous.
MotorSwitchgear priceMotorSwitchgear(int powerPosition, std::int64_t count, const MotorSwitchgear& previous);

} // namespace pricing
