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
    template <std::size_t size, typename Table>
    void byItem(const QStringList& path, const std::array<const char*, size>& items, Table table)
    {
        for (std::size_t position = 0; position < size; ++position) {
            m_cells.push_back({path + QStringList{QString::fromUtf8(items[position])},
                               [table, position](PriceList& list) -> Slot { return &(table(list)[position]); }});
        }
    }

    template <typename Field>
    void single(const QStringList& path, Field field)
    {
        m_cells.push_back({path, [field](PriceList& list) -> Slot { return &field(list); }});
    }

    std::vector<PriceCell> cells() { return std::move(m_cells); }

private:
    std::vector<PriceCell> m_cells;
};

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

std::vector<PriceCell> makeCells()
{
    using namespace pricing;
    CellsBuilder cells;
    const auto compressor = [](auto member) {
        return [member](PriceList & list) -> auto&
        {
            return list.compressor.*member;
        };
    };

    cells.byItem({text("Szafa")}, compressorPowerItems, compressor(&CompressorPriceTable::cabinetBase));
    cells.byItem({text("Współczynnik szafy wg ilości kompresorów")}, std::array<const char*, 4>{"1", "2", "3", "4"},
                 compressor(&CompressorPriceTable::cabinetCountFactor));

    const QString starters = text("Rozruch kompresora");
    cells.byItem({starters, text(starterItems[0])}, compressorPowerItems,
                 compressor(&CompressorPriceTable::directStarter));
    cells.byItem({starters, text(starterItems[1])}, compressorPowerItems,
                 compressor(&CompressorPriceTable::runStarter));
    cells.byItem({starters, text(starterItems[2])}, compressorPowerItems,
                 compressor(&CompressorPriceTable::softStarter));

    const QString protection = text("Zabezpieczenie kompresora");
    cells.single(
        {protection, text(compressorProtectionItems[0])},
        [](PriceList & list) -> auto& { return list.compressor.internalProtection; });
    cells.byItem({protection, text(compressorProtectionItems[1])}, compressorPowerItems,
                 compressor(&CompressorPriceTable::thermalProtection));
    cells.byItem({protection, text(compressorProtectionItems[2])}, compressorPowerItems,
                 compressor(&CompressorPriceTable::overloadRelayProtection));
    cells.single(
        {protection, text(compressorProtectionItems[3])},
        [](PriceList & list) -> auto& { return list.compressor.thermistorProtection; });
    cells.byItem({protection, text(compressorProtectionItems[4])}, compressorPowerItems,
                 compressor(&CompressorPriceTable::motorSwitchProtection));
    cells.byItem({text("Sterowanie kompresora LP")}, lpControlItems, compressor(&CompressorPriceTable::lpControl));

    cells.byItem(
        {text("Stycznik silnika")}, motorPowerItems, [](PriceList & list) -> auto& { return list.motors.contactor; });
    cells.byItem(
        {text("Zabezpieczenie silnika")}, motorPowerItems,
        [](PriceList & list) -> auto& { return list.motors.protection; });

    const QString fanControl = text("Sterowanie wentylatorów skraplacza");
    cells.single(
        {fanControl, text(condenserFanControlItems[0])},
        [](PriceList & list) -> auto& { return list.condenser.pressureSwitch; });
    cells.single(
        {fanControl, text(condenserFanControlItems[1])},
        [](PriceList & list) -> auto& { return list.condenser.controller; });
    cells.byItem(
        {fanControl, text(condenserFanControlItems[2])}, motorPowerItems,
        [](PriceList & list) -> auto& { return list.condenser.inverter; });

    cells.byItem(
        {text("Sterownik centrali klimatyzacyjnej")}, ahuControllerItems,
        [](PriceList & list) -> auto& { return list.controllers.airHandlingUnit; });
    cells.byItem(
        {text("Sterowanie temperatury mroźni lub chłodni")}, coldStoreControllerItems,
        [](PriceList & list) -> auto& { return list.controllers.coldStore; });
    cells.byItem(
        {text("Sterownik chillera")}, chillerControllerItems,
        [](PriceList & list) -> auto& { return list.controllers.chiller; });

    cells.single(
        {text("Grzanie wodne lub gorącym gazem")}, [](PriceList & list) -> auto& { return list.heating.flat; });
    cells.byItem(
        {text("Zabezpieczenie grzałki")}, heaterPowerItems,
        [](PriceList & list) -> auto& { return list.heating.protection; });
    for (std::size_t switching = 0; switching < heaterSwitchingItems.size(); ++switching) {
        cells.byItem(
            {text("Załączanie grzałki"), text(heaterSwitchingItems[switching])},
            heaterPowerItems, [switching](PriceList & list) -> auto& { return list.heating.switching[switching]; });
    }
    return cells.cells();
}

} // namespace

const std::vector<PriceCell>& priceCells()
{
    static const std::vector<PriceCell> cells = makeCells();
    return cells;
}

QString tableOf(const QStringList& path)
{
    return path.size() < 2 ? path.value(0) : path.first(path.size() - 1).join(QStringLiteral(": "));
}

QString amountText(pricing::Money amount)
{
    return QString::fromStdString(pricing::moneyText(amount));
}

QString factorText(pricing::DecimalFactor factor)
{
    return amountText(pricing::Money::fromUnits(factor.tenths * (pricing::Money::unitsPerZloty / 10)));
}

QString dateText(pricing::Date date)
{
    return QStringLiteral("%1-%2-%3")
        .arg(date.year, 4, 10, QLatin1Char('0'))
        .arg(date.month, 2, 10, QLatin1Char('0'))
        .arg(date.day, 2, 10, QLatin1Char('0'));
}

} // namespace price_lists
