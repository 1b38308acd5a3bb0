// A price list: every amount and factor the price rules use, with its name and the dates it holds
// between. Plain data; the tables are indexed by the positions of the lists they price, whose
// items are those of price_items.h.
#pragma once

#include "pricing/money.h"
#include "pricing/price_items.h"

#include <array>
#include <compare>
#include <optional>
#include <span>
#include <string>

namespace pricing {

struct Date {
    int year;
    int month;
    int day;

    constexpr auto operator<=>(const Date&) const = default;
};

template <std::size_t size>
using PricesBy = std::array<Money, size>;

// By the position of the compressor power list.
using CompressorPowerPrices = PricesBy<compressorPowerItems.size()>;

struct CompressorPriceTable {
    CompressorPowerPrices cabinetBase;
    // By compressor count 1 to 4; other counts have no cabinet.
    std::array<DecimalFactor, cabinetCountFactorCount> cabinetCountFactor;
    // Per compressor, by starter; a soft starter with no price is made only to order.
    CompressorPowerPrices directStarter;
    CompressorPowerPrices runStarter;
    std::array<std::optional<Money>, compressorPowerItems.size()> softStarter;
    // Per compressor, by protection: two whatever the power, three by power.
    Money internalProtection;
    CompressorPowerPrices thermalProtection;
    CompressorPowerPrices overloadRelayProtection;
    Money thermistorProtection;
    CompressorPowerPrices motorSwitchProtection;
    // One per window.
    PricesBy<lpControlItems.size()> lpControl;

    bool operator==(const CompressorPriceTable&) const = default;
};

// Per motor, by motor power: the condenser fans, AHU and evaporator fans and chiller pumps.
struct MotorPriceTable {
    PricesBy<motorPowerItems.size()> contactor;
    PricesBy<motorPowerItems.size()> protection;

    bool operator==(const MotorPriceTable&) const = default;
};

struct CondenserPriceTable {
    Money pressureSwitch;
    Money controller;
    // By fan power; the window decides whether one goes to each fan or one to all.
    PricesBy<motorPowerItems.size()> inverter;

    bool operator==(const CondenserPriceTable&) const = default;
};

struct ControllerPriceTable {
    PricesBy<ahuControllerItems.size()> airHandlingUnit;
    PricesBy<coldStoreControllerItems.size()> coldStore;
    PricesBy<chillerControllerItems.size()> chiller;

    bool operator==(const ControllerPriceTable&) const = default;
};

struct HeatingPriceTable {
    // Water and hot-gas heating.
    Money flat;
    // Per heater, by heater power; switching by switching position, then heater power.
    PricesBy<heaterPowerItems.size()> protection;
    std::array<PricesBy<heaterPowerItems.size()>, heaterSwitchingItems.size()> switching;

    bool operator==(const HeatingPriceTable&) const = default;
};

struct PriceList {
    std::string name;
    Date validFrom;
    std::optional<Date> validUntil;
    CompressorPriceTable compressor;
    MotorPriceTable motors;
    CondenserPriceTable condenser;
    ControllerPriceTable controllers;
    HeatingPriceTable heating;

    bool operator==(const PriceList&) const = default;
};

// Which window's controller list the evaporator side prices.
enum class ControllerList { AirHandlingUnit, ColdStore, Chiller };

std::span<const Money> controllerPrices(const PriceList& priceList, ControllerList list);

// Today's prices, compiled in: "Cennik podstawowy", holding from 2000-01-01 with no end.
const PriceList& builtInPriceList();

} // namespace pricing
