#include "pricing/compressor.h"

#include "pricing/selection_input.h"

#include <array>
#include <iterator>
#include <optional>

namespace pricing {

namespace {

enum StarterPosition { directStarter = 0, runStarter = 1, softStarter = 2 };

enum ProtectionPosition {
    internalProtection = 0,
    thermalProtection = 1,
    overloadRelayProtection = 2,
    thermistorProtection = 3,
    motorSwitchProtection = 4,
};

struct CompressorRow {
    Money cabinetBase;
    // By starter position; no price means that starter is made only to order.
    std::array<std::optional<Money>, 3> starter;
    Money thermal;
    Money overloadRelay;
    Money motorSwitch;
};

// By the position of the power list, "4,0 kW 8 A" to "90 kW 185 A".
constexpr std::array<CompressorRow, 13> compressorTable{{
    {1000_zl, {10335_gr, 36900_gr, 50000_gr}, 6970_gr, 61800_gr, 12300_gr},
    {1000_zl, {10662_gr, 37800_gr, 50000_gr}, 9170_gr, 61800_gr, 12300_gr},
    {1000_zl, {16692_gr, 43800_gr, 50000_gr}, 9100_gr, 61800_gr, 12300_gr},
    {1200_zl, {19153_gr, 51200_gr, 50000_gr}, 9100_gr, 61800_gr, 15600_gr},
    {1300_zl, {23020_gr, 63000_gr, 130000_gr}, 14700_gr, 61800_gr, 30700_gr},
    {1500_zl, {25200_gr, 69600_gr, 170000_gr}, 14700_gr, 61800_gr, 35800_gr},
    {1500_zl, {29270_gr, 81600_gr, 170000_gr}, 19900_gr, 61800_gr, 40600_gr},
    {1700_zl, {36840_gr, 104400_gr, 210000_gr}, 19900_gr, 61800_gr, 41700_gr},
    {1700_zl, {48060_gr, 130000_gr, 210000_gr}, 33600_gr, 96500_gr, 56100_gr},
    {1900_zl, {55580_gr, 155500_gr, 250000_gr}, 33600_gr, 96500_gr, 65000_gr},
    {2000_zl, {87740_gr, 237100_gr, 250000_gr}, 36600_gr, 96500_gr, 109300_gr},
    {2000_zl, {100030_gr, 285400_gr, std::nullopt}, 41300_gr, 96500_gr, 135600_gr},
    {2200_zl, {141000_gr, 397000_gr, std::nullopt}, 41800_gr, 110000_gr, 161700_gr},
}};

// By compressor count 1 to 4; other counts have no cabinet.
constexpr std::array<DecimalFactor, 4> cabinetCountFactor{{{10}, {17}, {26}, {35}}};

constexpr Money thermistorProtectionPrice = 229_zl;

// By the position of the LP control list, "Prestostat LP" and "Sterownik IRDR"; one per window.
constexpr std::array<Money, 2> lpControlPrice{50_zl, 750_zl};

Money cabinetAmount(const CompressorRow& row, std::int64_t count)
{
    if (count < 1 || count > std::ssize(cabinetCountFactor))
        return Money{};
    return row.cabinetBase.times(cabinetCountFactor[static_cast<std::size_t>(count - 1)]);
}

struct StarterAmount {
    Money amount;
    bool setBackToDirect;
};

StarterAmount starterAmount(const CompressorRow& row, int starterPosition, std::int64_t count, Money previous)
{
    const auto column = entryAt(row.starter, starterPosition);
    if (!column)
        return {previous, false};
    if (!*column)
        return {row.starter[directStarter]->times(count), true};
    return {(*column)->times(count), false};
}

Money protectionAmount(const CompressorSelection& selection, std::int64_t count, Money previous)
{
    const auto row = entryAt(compressorTable, selection.powerPosition);
    switch (selection.protectionPosition) {
    case internalProtection:
        return Money{};
    case thermistorProtection:
        return thermistorProtectionPrice.times(count);
    case thermalProtection:
        return row ? row->thermal.times(count) : previous;
    case overloadRelayProtection:
        return row ? row->overloadRelay.times(count) : previous;
    case motorSwitchProtection:
        return row ? row->motorSwitch.times(count) : previous;
    default:
        return previous;
    }
}

} // namespace

CompressorPrices initialCompressorPrices()
{
    return priceCompressors({0, 1, directStarter, internalProtection, 0}, {}).prices;
}

CompressorResult priceCompressors(const CompressorSelection& selection, const CompressorPrices& previous)
{
    const std::int64_t count = pricedCount(selection.count);
    CompressorResult result{previous, false};
    CompressorPrices& prices = result.prices;

    if (const auto row = entryAt(compressorTable, selection.powerPosition)) {
        prices.cabinet = cabinetAmount(*row, count);
        const StarterAmount starters = starterAmount(*row, selection.starterPosition, count, previous.starters);
        prices.starters = starters.amount;
        result.starterSetBackToDirect = starters.setBackToDirect;
    }
    prices.protection = protectionAmount(selection, count, previous.protection);
    prices.lpControl = entryAt(lpControlPrice, selection.lpControlPosition).value_or(previous.lpControl);
    prices.subtotal = prices.cabinet + prices.starters + prices.protection + prices.lpControl;
    return result;
}

} // namespace pricing
