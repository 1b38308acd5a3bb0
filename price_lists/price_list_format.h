// The cells of a price list file: where each amount and factor of a price list stands in the
// file's tables, keyed by the items of the windows' lists, and which slot of the price list it
// fills. The reader and the writer both walk these cells, so the two cannot drift apart.
#pragma once

#include "pricing/price_list.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace price_lists {

inline constexpr int formatVersion = 1;

// The fields of the file's top object.
inline constexpr char versionField[] = "wersja";
inline constexpr char nameField[] = "nazwa";
inline constexpr char validFromField[] = "od";
inline constexpr char validUntilField[] = "do";
inline constexpr char tablesField[] = "tabele";

// A starter that is made only to order has this in place of its price.
inline constexpr char toOrderText[] = "na zamówienie";

// Where a cell's value goes in the price list.
using Slot = std::variant<pricing::Money*, std::optional<pricing::Money>*, pricing::DecimalFactor*>;

struct PriceCell {
    // From the table down to the item: {"Szafa", "30 kW 58 A"},
    // {"Rozruch kompresora", "Softstart", "75 kW 142 A"}, or a single price's name alone.
    QStringList path;
    std::function<Slot(pricing::PriceList&)> slot;
};

// Every cell of a price list, table by table, each table's items in the order of its list.
const std::vector<PriceCell>& priceCells();

// The table that a cell's path names, as messages quote it: "Rozruch kompresora: Softstart".
QString tableOf(const QStringList& path);

// "103,35", "1000": the amount as the file writes it.
QString amountText(pricing::Money amount);
QString factorText(pricing::DecimalFactor factor);
QString dateText(pricing::Date date);

} // namespace price_lists
