/*
 * Supplies the built-in price list from constant tables and picks a controller table out of any
 * list. Prices are matched to items by position alone: entry n of a row belongs to item n of the
 * matching items list, so the two must be changed together. Amounts are in whole złoty (_zl) or
 * grosze (_gr), so 10335_gr is 103,35 zł. A std::nullopt among the soft starters means that this
 * power has no list price.
 */
#include "pricing/price_list.h"

namespace pricing {

namespace {

// clang-format off
constexpr CompressorPriceTable builtInCompressors{
    .cabinetBase = {1000_zl, 1000_zl, 1000_zl, 1200_zl, 1300_zl, 1500_zl, 1500_zl, 1700_zl, 1700_zl, 1900_zl,
                    2000_zl, 2000_zl, 2200_zl},
    .cabinetCountFactor = {{{10}, {17}, {26}, {35}}},
    .directStarter = {10335_gr, 10662_gr, 16692_gr, 19153_gr, 23020_gr, 25200_gr, 29270_gr, 36840_gr, 48060_gr,
                      55580_gr, 87740_gr, 100030_gr, 141000_gr},
    .runStarter = {369_zl, 378_zl, 438_zl, 512_zl, 630_zl, 696_zl, 816_zl, 1044_zl, 1300_zl, 1555_zl, 2371_zl,
                   2854_zl, 3970_zl},
    .softStarter = {500_zl, 500_zl, 500_zl, 500_zl, 1300_zl, 1700_zl, 1700_zl, 2100_zl, 2100_zl, 2500_zl, 2500_zl,
                    std::nullopt, std::nullopt},
    .internalProtection = 0_zl,
    .thermalProtection = {6970_gr, 9170_gr, 9100_gr, 9100_gr, 14700_gr, 14700_gr, 19900_gr, 19900_gr, 33600_gr,
                          33600_gr, 36600_gr, 41300_gr, 41800_gr},
    .overloadRelayProtection = {618_zl, 618_zl, 618_zl, 618_zl, 618_zl, 618_zl, 618_zl, 618_zl, 965_zl, 965_zl,
                                965_zl, 965_zl, 1100_zl},
    .thermistorProtection = 229_zl,
    .motorSwitchProtection = {123_zl, 123_zl, 123_zl, 156_zl, 307_zl, 358_zl, 406_zl, 417_zl, 561_zl, 650_zl,
                              1093_zl, 1356_zl, 1617_zl},
    .lpControl = {50_zl, 750_zl},
};

// Both rows follow motorPowerItems. A row with too few values still compiles and value-initializes
// the rest, so a new item needs its price added to each row.
constexpr MotorPriceTable builtInMotors{
    .contactor = {91_zl, 93_zl, 96_zl, 120_zl, 150_zl, 230_zl},
    .protection = {69_zl, 69_zl, 91_zl, 91_zl, 91_zl, 99_zl},
};

// The first two amounts hold for any motor power; only the inverter is priced by power.
constexpr CondenserPriceTable builtInCondenser{
    .pressureSwitch = 50_zl,
    .controller = 750_zl,
    .inverter = {1500_zl, 1500_zl, 2500_zl, 3000_zl, 5000_zl, 6000_zl},
};

// The first two rows are equal but separate, since a price list file fills each from its own
// table.
constexpr ControllerPriceTable builtInControllers{
    .airHandlingUnit = {2100_zl, 600_zl, 600_zl, 1000_zl},
    .coldStore = {2100_zl, 600_zl, 600_zl, 1000_zl},
    .chiller = {2100_zl, 1000_zl},
};

// The heater tables stand on their own: a "4kW" heater's contactor is not the motor's.
constexpr HeatingPriceTable builtInHeating{
    .flat = 50_zl,
    .protection = {9335_gr, 9335_gr, 9600_gr, 12692_gr, 15153_gr, 19000_gr, 20000_gr, 25000_gr, 30000_gr},
    .switching = {{
        {9100_gr, 9100_gr, 9600_gr, 12000_gr, 15000_gr, 23000_gr, 25000_gr, 37000_gr, 37000_gr},
        {1200_zl, 1200_zl, 1200_zl, 1200_zl, 1200_zl, 1900_zl, 1900_zl, 1900_zl, 1900_zl},
    }},
};
// clang-format on

} // namespace

// The span is a view into priceList, which must outlive it. Its length depends on the table: the
// built-in rows have four, four and two prices.
std::span<const Money> controllerPrices(const PriceList& priceList, ControllerList list)
{
    switch (list) {
    case ControllerList::AirHandlingUnit:
        return priceList.controllers.airHandlingUnit;
    case ControllerList::ColdStore:
        return priceList.controllers.coldStore;
    // Leaves the switch for the return below it, so every path returns a table.
    case ControllerList::Chiller:
        break;
    }
    return priceList.controllers.chiller;
}

// Returns the same object on each call. The registry relies on that address, and its name is
// taken: a file whose list is also called "Cennik podstawowy" is not loaded.
const PriceList& builtInPriceList()
{
    static const PriceList list{
        .name = "Cennik podstawowy",
        .validFrom = {2000, 1, 1},
        .validUntil = std::nullopt,
        .compressor = builtInCompressors,
        .motors = builtInMotors,
        .condenser = builtInCondenser,
        .controllers = builtInControllers,
        .heating = builtInHeating,
    };
    return list;
}

} // namespace pricing
