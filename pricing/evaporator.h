// Evaporator-side price rule shared by the AHU fans, the cold-store evaporator fans and the
// chiller pumps: contactor and protection per motor, and the window's controller.
#pragma once

#include "pricing/money.h"
#include "pricing/motors.h"

#include <array>
#include <span>

namespace pricing {

// Controller prices by the position of each window's controller list:
// "pCO", "IRDR", "IR", "mAC"
inline constexpr std::array<Money, 4> ahuControllerPrice{2100_zl, 600_zl, 600_zl, 1000_zl};
// "pCO", "IRDR", "IR", "MASTERCEL"
inline constexpr std::array<Money, 4> coldStoreControllerPrice{2100_zl, 600_zl, 600_zl, 1000_zl};
// "pCO", "Mchiller"
inline constexpr std::array<Money, 2> chillerControllerPrice{2100_zl, 1000_zl};

// List positions and the motor count as the window reads them; -1 means no selected item.
struct EvaporatorSelection {
    int powerPosition;
    int motorCount;
    int controllerPosition;
};

struct EvaporatorPrices : MotorSwitchgear {
    Money controller;
    Money subtotal;
};

// Fan motors of E evaporators with F fans each; a negative factor counts as 0 and a product
// beyond int saturates.
int fanMotorCount(int evaporators, int fansPerEvaporator);

EvaporatorPrices initialEvaporatorPrices();

// Amounts whose list has no selected item keep their value from previous.
EvaporatorPrices priceEvaporatorMotors(const EvaporatorSelection& selection, std::span<const Money> controllerPrice,
                                       const EvaporatorPrices& previous);

} // namespace pricing
