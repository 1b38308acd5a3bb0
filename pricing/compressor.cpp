/*
 * Prices the compressor section from the selected positions, the count and the amounts that stood
 * before. priceCompressors starts from a copy of the previous prices and replaces the parts it can
 * price, so a part without a selection keeps its amount. Cabinet and starters need a power,
 * protection needs one only for some types, and LP control depends on its own list alone. The
 * subtotal is summed last.
 */
#include "pricing/compressor.h"

#include "pricing/selection_input.h"

#include <iterator>
#include <optional>

namespace pricing {

namespace {

// The values are positions in starterItems, so reordering that list means changing these too.
enum StarterPosition { directStarter = 0, runStarter = 1, softStarter = 2 };

// Positions in compressorProtectionItems, under the same rule as the starters.
enum ProtectionPosition {
    internalProtection = 0,
    thermalProtection = 1,
    overloadRelayProtection = 2,
    thermistorProtection = 3,
    motorSwitchProtection = 4,
};

// The factor replaces multiplying by the count: with a base of 1000 zł, three compressors take the
// factor at index 2, 26 tenths, and cost 2600 zł. A count outside the table gives Money{}, not the
// previous amount.
Money cabinetAmount(const CompressorPriceTable& table, Money cabinetBase, std::int64_t count)
{
    if (count < 1 || count > std::ssize(table.cabinetCountFactor))
        return Money{};
    return cabinetBase.times(table.cabinetCountFactor[static_cast<std::size_t>(count - 1)]);
}

struct StarterAmount {
    Money amount;
    bool setBackToDirect;
};

// The power must already be checked against the list, as it is used as an index directly.
StarterAmount starterAmount(const CompressorPriceTable& table, std::size_t power, int starterPosition,
                            std::int64_t count, Money previous)
{
    switch (starterPosition) {
    case directStarter:
        return {table.directStarter[power].times(count), false};
    case runStarter:
        return {table.runStarter[power].times(count), false};
    case softStarter:
        if (const std::optional<Money> price = table.softStarter[power])
            return {price->times(count), false};
        // No soft start price for this power, so the direct starter is charged and the flag is
        // set. In the built-in list, two compressors at power position 11 cost 2 × 1000,30 =
        // 2000,60 zł.
        return {table.directStarter[power].times(count), true};
    default:
        return {previous, false};
    }
}

Money protectionAmount(const CompressorPriceTable& table, const CompressorSelection& selection, std::int64_t count,
                       Money previous)
{
    // The protection types priced by power keep their amount while no power is selected.
    const auto byPower = [&](const CompressorPowerPrices& prices) {
        const auto price = entryAt(prices, selection.powerPosition);
        return price ? price->times(count) : previous;
    };
    switch (selection.protectionPosition) {
    // This type and the thermistor have one price per compressor, so they are priced even with no
    // power selected.
    case internalProtection:
        return table.internalProtection.times(count);
    case thermistorProtection:
        return table.thermistorProtection.times(count);
    case thermalProtection:
        return byPower(table.thermalProtection);
    case overloadRelayProtection:
        return byPower(table.overloadRelayProtection);
    case motorSwitchProtection:
        return byPower(table.motorSwitchProtection);
    default:
        return previous;
    }
}

} // namespace

CompressorPrices initialCompressorPrices(const PriceList& priceList)
{
    // Prices the first power with direct start, internal protection and the first LP control. For
    // one compressor the built-in list gives 1000 + 103,35 + 0 + 50 = 1153,35 zł.
    return priceCompressors({0, 1, directStarter, internalProtection, 0}, {}, priceList).prices;
}

CompressorResult priceCompressors(const CompressorSelection& selection, const CompressorPrices& previous,
                                  const PriceList& priceList)
{
    const CompressorPriceTable& table = priceList.compressor;
    const std::int64_t count = pricedCount(selection.count);
    CompressorResult result{previous, false};
    CompressorPrices& prices = result.prices;

    // The cast below is made only once entryAt has found an entry, so -1 never turns into a huge
    // index.
    if (const auto cabinetBase = entryAt(table.cabinetBase, selection.powerPosition)) {
        const auto power = static_cast<std::size_t>(selection.powerPosition);
        prices.cabinet = cabinetAmount(table, *cabinetBase, count);
        const StarterAmount starters = starterAmount(table, power, selection.starterPosition, count, previous.starters);
        prices.starters = starters.amount;
        result.starterSetBackToDirect = starters.setBackToDirect;
    }
    prices.protection = protectionAmount(table, selection, count, previous.protection);
    // Not multiplied by the count: the section has one LP control price.
    prices.lpControl = entryAt(table.lpControl, selection.lpControlPosition).value_or(previous.lpControl);
    // Added up from the parts as they now stand, including those carried over, so it always agrees
    // with them.
    prices.subtotal = prices.cabinet + prices.starters + prices.protection + prices.lpControl;
    return result;
}

} // namespace pricing
