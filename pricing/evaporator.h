// Evaporator-side price rule shared by the AHU fans, the cold-store evaporator fans and the
// chiller pumps: contactor and protection per motor, and the window's controller.
#pragma once

#include "money.h"

#include <array>
#include <cstdint>
#include <span>

namespace pricing {

// Controller prices in whole złoty, by the position of each window's controller list.
inline constexpr std::array<std::int64_t, 4> ahuControllerZloty{2100, 600, 600, 1000};       // "pCO", "IRDR", "IR", "mAC"
inline constexpr std::array<std::int64_t, 4> coldStoreControllerZloty{2100, 600, 600, 1000}; // "pCO", "IRDR", "IR", "MASTERCEL"
inline constexpr std::array<std::int64_t, 2> chillerControllerZloty{2100, 1000};             // "pCO", "Mchiller"

// List positions and the motor count as the window reads them; -1 means no selected item.
struct EvaporatorSelection {
    int powerPosition;
    int motorCount;
    int controllerPosition;
};

struct EvaporatorPrices {
    Money contactors;
    Money protection;
    Money controller;
    Money subtotal;
};

// Fan motors of E evaporators with F fans each; a negative factor counts as 0 and a product
// beyond int saturates.
int fanMotorCount(int evaporators, int fansPerEvaporator);

EvaporatorPrices initialEvaporatorPrices();

// Amounts whose list has no selected item keep their value from previous.
EvaporatorPrices priceEvaporatorMotors(const EvaporatorSelection& selection,
                                       std::span<const std::int64_t> controllerZloty,
                                       const EvaporatorPrices& previous);

} // namespace pricing
