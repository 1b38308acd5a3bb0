// Compressor section price rule: cabinet, starters, protection and LP control of the compressors.
#pragma once

#include "pricing/money.h"
#include "pricing/price_list.h"

namespace pricing {

// List positions and the count as the window reads them; -1 means no selected item.
struct CompressorSelection {
    int powerPosition;
    int count;
    int starterPosition;
    int protectionPosition;
    int lpControlPosition;
};

struct CompressorPrices {
    Money cabinet;
    Money starters;
    Money protection;
    Money lpControl;
    Money subtotal;
};

struct CompressorResult {
    CompressorPrices prices;
    // Soft start was chosen for a power that has it only to order: the starter list must show
    // "Bezpośredni" again and the user must be told.
    bool starterSetBackToDirect;
};

CompressorPrices initialCompressorPrices(const PriceList& priceList);

// Amounts whose list has no selected item keep their value from previous.
CompressorResult priceCompressors(const CompressorSelection& selection, const CompressorPrices& previous,
                                  const PriceList& priceList);

} // namespace pricing
