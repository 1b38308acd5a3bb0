// The price state each configuration window owns: one subtotal per section and the total.
#pragma once

#include "pricing/money.h"

namespace pricing {

struct PriceState {
    Money compressor_subtotal;
    Money condenser_subtotal;
    Money evaporator_subtotal;
    Money heating_subtotal;
    Money total_price;

    // Sums the four stored subtotals into total_price and returns it.
    Money recomputeTotal()
    {
        total_price = condenser_subtotal + compressor_subtotal + evaporator_subtotal + heating_subtotal;
        return total_price;
    }
};

} // namespace pricing
