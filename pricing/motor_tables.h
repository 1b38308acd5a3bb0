// Prices per motor by the six motor power items "3kW" to "15 kW": contactor and protection
// (condenser fans, AHU and evaporator fans, chiller pumps) and the condenser fan inverter.
#pragma once

#include "money.h"

#include <array>

namespace pricing {

inline constexpr std::array<Money, 6> motorContactorPrice{
    Money::fromZloty(91), Money::fromZloty(93), Money::fromZloty(96),
    Money::fromZloty(120), Money::fromZloty(150), Money::fromZloty(230)};

inline constexpr std::array<Money, 6> motorProtectionPrice{
    Money::fromZloty(69), Money::fromZloty(69), Money::fromZloty(91),
    Money::fromZloty(91), Money::fromZloty(91), Money::fromZloty(99)};

inline constexpr std::array<Money, 6> fanInverterPrice{
    Money::fromZloty(1500), Money::fromZloty(1500), Money::fromZloty(2500),
    Money::fromZloty(3000), Money::fromZloty(5000), Money::fromZloty(6000)};

} // namespace pricing
