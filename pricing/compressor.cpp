#include "compressor.h"

#include "selection_input.h"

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
    std::int64_t cabinetBaseZloty;
    // By starter position; no price means that starter is made only to order.
    std::array<std::optional<Money>, 3> starter;
    Money thermal;
    Money overloadRelay;
    Money motorSwitch;
};

constexpr Money gr(std::int64_t grosze)
{
    return Money::fromGrosze(grosze);
}

// By the position of the power list, "4,0 kW 8 A" to "90 kW 185 A".
constexpr std::array<CompressorRow, 13> compressorTable{{
    {1000, {gr(10335), gr(36900), gr(50000)}, gr(6970), gr(61800), gr(12300)},
    {1000, {gr(10662), gr(37800), gr(50000)}, gr(9170), gr(61800), gr(12300)},
    {1000, {gr(16692), gr(43800), gr(50000)}, gr(9100), gr(61800), gr(12300)},
    {1200, {gr(19153), gr(51200), gr(50000)}, gr(9100), gr(61800), gr(15600)},
    {1300, {gr(23020), gr(63000), gr(130000)}, gr(14700), gr(61800), gr(30700)},
    {1500, {gr(25200), gr(69600), gr(170000)}, gr(14700), gr(61800), gr(35800)},
    {1500, {gr(29270), gr(81600), gr(170000)}, gr(19900), gr(61800), gr(40600)},
    {1700, {gr(36840), gr(104400), gr(210000)}, gr(19900), gr(61800), gr(41700)},
    {1700, {gr(48060), gr(130000), gr(210000)}, gr(33600), gr(96500), gr(56100)},
    {1900, {gr(55580), gr(155500), gr(250000)}, gr(33600), gr(96500), gr(65000)},
    {2000, {gr(87740), gr(237100), gr(250000)}, gr(36600), gr(96500), gr(109300)},
    {2000, {gr(100030), gr(285400), std::nullopt}, gr(41300), gr(96500), gr(135600)},
    {2200, {gr(141000), gr(397000), std::nullopt}, gr(41800), gr(110000), gr(161700)},
}};

// By compressor count 1 to 4; other counts have no cabinet.
constexpr std::array<DecimalFactor, 4> cabinetCountFactor{{{10}, {17}, {26}, {35}}};

constexpr Money thermistorProtectionPrice = Money::fromZloty(229);

// By the position of the LP control list, "Prestostat LP" and "Sterownik IRDR"; one per window.
constexpr std::array<std::int64_t, 2> lpControlZloty{50, 750};

Money cabinetAmount(const CompressorRow& row, std::int64_t count)
{
    if (count < 1 || count > std::ssize(cabinetCountFactor))
        return Money{};
    return Money::fromZloty(row.cabinetBaseZloty).times(cabinetCountFactor[static_cast<std::size_t>(count - 1)]);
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
    prices.lpControlZloty = entryAt(lpControlZloty, selection.lpControlPosition).value_or(previous.lpControlZloty);
    prices.subtotal = prices.cabinet + prices.starters + prices.protection + Money::fromZloty(prices.lpControlZloty);
    return result;
}

} // namespace pricing
