// Heating and defrost section price rule: a flat price for water and hot-gas heating, or
// protection and switching per electric heater.
#pragma once

#include "pricing/money.h"
#include "pricing/price_list.h"

#include <cstdint>

namespace pricing {

enum class HeatingKind { Flat, Electric, NoneSelected };

// The heating-type code the window records: the low 8 bits of the selected position, so 255
// when no item is selected.
std::uint8_t heatingTypeCode(int selectedPosition);

// Codes below the window's electric code are flat-price types; codes above it mean no selection.
HeatingKind heatingKind(std::uint8_t code, std::uint8_t electricCode);

// List positions and the heater count as the window reads them; -1 means no selected item.
struct HeatingSelection {
    HeatingKind kind;
    int heaterCount;
    int powerPosition;
    int switchingPosition;
};

struct HeatingPrices {
    Money protection;
    Money switching;
    Money subtotal;
};

HeatingPrices initialHeatingPrices(const PriceList& priceList);

// Amounts whose list has no selected item keep their value from previous; with no heating type
// selected everything does.
HeatingPrices priceHeating(const HeatingSelection& selection, const HeatingPrices& previous,
                           const PriceList& priceList);

} // namespace pricing
