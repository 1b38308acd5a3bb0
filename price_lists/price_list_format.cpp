/*
 * Ties each place in a price list file to the slot of a PriceList it fills, and turns amounts,
 * factors and dates into text. makeCells walks the tables through a CellsBuilder, which stores for
 * each cell a path and a function that, given a list, returns a pointer into that list. The cells
 * hold no prices themselves, so one set serves both for reading values out of a list and for
 * filling another. priceCells builds the set once and shares it.
 */
#include "price_lists/price_list_format.h"

namespace price_lists {

namespace {

using pricing::PriceList;

template <std::size_t size>
QStringList itemTexts(const std::array<const char*, size>& items)
{
    QStringList texts;
    for (const char* item : items)
        texts << QString::fromUtf8(item);
    return texts;
}

// The cells of one table or column: its path, then one cell per item of the list, each filling
// the slot that the item's position picks.
class CellsBuilder {
public:
    // The position in items is also the index into the table, so both must have the same order and
    // the table at least as many entries. The element type decides which alternative of Slot the
    // pointer becomes.
    template <std::size_t size, typename Table>
    void byItem(const QStringList& path, const std::array<const char*, size>& items, Table table)
    {
        for (std::size_t position = 0; position < size; ++position) {
            // The lambda copies table and position because it outlives this loop. The pointer it
            // returns is good only while the list passed in stays alive and in place.
            m_cells.push_back({path + QStringList{QString::fromUtf8(items[position])},
                               [table, position](PriceList& list) -> Slot { return &(table(list)[position]); }});
        }
    }

    template <typename Field>
    void single(const QStringList& path, Field field)
    {
        m_cells.push_back({path, [field](PriceList& list) -> Slot { return &field(list); }});
    }

    // Moves the cells out of the builder, so this has to be the last call on it.
    std::vector<PriceCell> cells() { return std::move(m_cells); }

private:
    std::vector<PriceCell> m_cells;
};

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The field of one of the list's tables, as a function of the list.
template <typename Table, typename Field>
auto member(Table PriceList::*table, Field Table::*field)
{
    // Applies the two member pointers in turn: first the table within the list, then the field
    // within the table. The explicit Field& matters: without it the lambda would return a copy,
    // and a slot must point into the list itself.
    return [table, field](PriceList& list) -> Field& { return list.*table.*field; };
}

// The heater switching prices of one switching item, by heater power.
auto heaterSwitchingColumn(std::size_t switching)
{
    using Column = pricing::PricesBy<pricing::heaterPowerItems.size()>;
    // member() reaches a field of a table but not one element of an array field, so the column
    // gets its own function. It returns a reference for the same reason as there.
    return [switching](PriceList& list) -> Column& { return list.heating.switching[switching]; };
}

std::vector<PriceCell> makeCells()
{
    using namespace pricing;
    // Takes the field as auto because the compressor fields differ in type: arrays of amounts, of
    // optional amounts and of factors, and single amounts.
    const auto compressor = [](auto field) { return member(&PriceList::compressor, field); };
    CellsBuilder cells;

    cells.byItem({text("Szafa")}, compressorPowerItems, compressor(&CompressorPriceTable::cabinetBase));
    // Item "1" stands at position 0, so "3" fills the factor at index 2, the one that the
    // compressor pricing looks up as count - 1.
    cells.byItem({text("Współczynnik szafy wg ilości kompresorów")}, std::array<const char*, 4>{"1", "2", "3", "4"},
                 compressor(&CompressorPriceTable::cabinetCountFactor));

    const QString starters = text("Rozruch kompresora");
    cells.byItem({starters, text(starterItems[0])}, compressorPowerItems,
                 compressor(&CompressorPriceTable::directStarter));
    cells.byItem({starters, text(starterItems[1])}, compressorPowerItems,
                 compressor(&CompressorPriceTable::runStarter));
    // These entries are optional amounts, so their slots can also hold "no price", which a plain
    // Money slot cannot.
    cells.byItem({starters, text(starterItems[2])}, compressorPowerItems,
                 compressor(&CompressorPriceTable::softStarter));

    const QString protection = text("Zabezpieczenie kompresora");
    // This protection costs the same for every power, so its path ends at the protection's name,
    // with no power below it.
    cells.single({protection, text(compressorProtectionItems[0])},
                 compressor(&CompressorPriceTable::internalProtection));
    cells.byItem({protection, text(compressorProtectionItems[1])}, compressorPowerItems,
                 compressor(&CompressorPriceTable::thermalProtection));
    cells.byItem({protection, text(compressorProtectionItems[2])}, compressorPowerItems,
                 compressor(&CompressorPriceTable::overloadRelayProtection));
    cells.single({protection, text(compressorProtectionItems[3])},
                 compressor(&CompressorPriceTable::thermistorProtection));
    cells.byItem({protection, text(compressorProtectionItems[4])}, compressorPowerItems,
                 compressor(&CompressorPriceTable::motorSwitchProtection));
    cells.byItem({text("Sterowanie kompresora LP")}, lpControlItems, compressor(&CompressorPriceTable::lpControl));

    cells.byItem({text("Stycznik silnika")}, motorPowerItems, member(&PriceList::motors, &MotorPriceTable::contactor));
    cells.byItem({text("Zabezpieczenie silnika")}, motorPowerItems,
                 member(&PriceList::motors, &MotorPriceTable::protection));

    const QString fanControl = text("Sterowanie wentylatorów skraplacza");
    cells.single({fanControl, text(condenserFanControlItems[0])},
                 member(&PriceList::condenser, &CondenserPriceTable::pressureSwitch));
    cells.single({fanControl, text(condenserFanControlItems[1])},
                 member(&PriceList::condenser, &CondenserPriceTable::controller));
    cells.byItem({fanControl, text(condenserFanControlItems[2])}, motorPowerItems,
                 member(&PriceList::condenser, &CondenserPriceTable::inverter));

    cells.byItem({text("Sterownik centrali klimatyzacyjnej")}, ahuControllerItems,
                 member(&PriceList::controllers, &ControllerPriceTable::airHandlingUnit));
    cells.byItem({text("Sterowanie temperatury mroźni lub chłodni")}, coldStoreControllerItems,
                 member(&PriceList::controllers, &ControllerPriceTable::coldStore));
    cells.byItem({text("Sterownik chillera")}, chillerControllerItems,
                 member(&PriceList::controllers, &ControllerPriceTable::chiller));

    cells.single({text("Grzanie wodne lub gorącym gazem")}, member(&PriceList::heating, &HeatingPriceTable::flat));
    cells.byItem({text("Zabezpieczenie grzałki")}, heaterPowerItems,
                 member(&PriceList::heating, &HeatingPriceTable::protection));
    // One column per way of switching, each with a path of three parts: the table, the way of
    // switching and the heater power.
    for (std::size_t switching = 0; switching < heaterSwitchingItems.size(); ++switching) {
        cells.byItem({text("Załączanie grzałki"), text(heaterSwitchingItems[switching])}, heaterPowerItems,
                     heaterSwitchingColumn(switching));
    }
    return cells.cells();
}

} // namespace

const std::vector<PriceCell>& priceCells()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<PriceCell> cells = makeCells();
    return cells;
}

QString tableOf(const QStringList& path)
{
    // Drops the last part, the item, and joins the rest. A path of one part is its own table name,
    // and an empty path gives an empty string, since value(0) tolerates a missing entry.
    return path.size() < 2 ? path.value(0) : path.first(path.size() - 1).join(QStringLiteral(": "));
}

QString amountText(pricing::Money amount)
{
    return QString::fromStdString(pricing::moneyText(amount));
}

QString factorText(pricing::DecimalFactor factor)
{
    // Borrows the amount format for a factor: 26 tenths become the units of 2.6 zł. The division
    // comes first, so unitsPerZloty must be a multiple of ten for the result to be exact.
    return amountText(pricing::Money::fromUnits(factor.tenths * (pricing::Money::unitsPerZloty / 10)));
}

QString dateText(pricing::Date date)
{
    // Pads with zeros to a fixed width: {2000, 1, 1} becomes "2000-01-01".
    return QStringLiteral("%1-%2-%3")
        .arg(date.year, 4, 10, QLatin1Char('0'))
        .arg(date.month, 2, 10, QLatin1Char('0'))
        .arg(date.day, 2, 10, QLatin1Char('0'));
}

} // namespace price_lists
