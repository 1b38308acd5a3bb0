// Evaporator-side price rule shared by the AHU fans, the cold-store evaporator fans and the
// chiller pumps: contactor and protection per motor, and the window's controller.
#pragma once

#include "pricing/money.h"
#include "pricing/motors.h"
#include "pricing/price_list.h"

namespace pricing {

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

EvaporatorPrices initialEvaporatorPrices(ControllerList controllers, const PriceList& priceList);

// Amounts whose list has no selected item keep their value from previous.
EvaporatorPrices priceEvaporatorMotors(const EvaporatorSelection& selection, ControllerList controllers,
                                       const EvaporatorPrices& previous, const PriceList& priceList);

} // namespace pricing
