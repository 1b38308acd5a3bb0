// A second price list for the tests and the benchmark: every amount of the built-in list doubled,
// its factors kept, so that every amount a window shows doubles with it.
#pragma once

#include "price_lists/price_list_format.h"

inline pricing::PriceList doubledPriceList()
{
    pricing::PriceList list = pricing::builtInPriceList();
    list.name = "Cennik podwójny";
    list.validFrom = {2027, 1, 1};
    for (const price_lists::PriceCell& cell : price_lists::priceCells()) {
        const price_lists::Slot slot = cell.slot(list);
        if (auto* amount = std::get_if<pricing::Money*>(&slot))
            **amount = (*amount)->times(2);
        if (auto* toOrder = std::get_if<std::optional<pricing::Money>*>(&slot); toOrder && **toOrder)
            **toOrder = (**toOrder)->times(2);
    }
    return list;
}
