/*
 * Builds the order summary as a list of text lines from a filled selection. The append functions
 * all add to the one list that orderSummaryLines passes along, so the order of the calls is the
 * order of the lines. The plant decides which evaporator lines follow the compressor and condenser
 * data. Heating lines come only through appendFanLines, so a chiller has none.
 */
#include "fax/order_summary.h"

#include "pricing/heating.h"

namespace fax {

namespace {

// Values start in column 41 of the fixed-pitch text area.
constexpr int labelWidth = 40;

QString dataLine(const char* caption, const QString& value)
{
    // The padding is counted after decoding, so a Polish letter is one column: "Ilość
    // kompresorów:" has 18 characters and gets 22 spaces. A caption longer than labelWidth is not
    // cut and would push its value to the right.
    return QString::fromUtf8(caption).leftJustified(labelWidth) + value;
}

void appendCompressorAndCondenserLines(const OrderSelection& s, QStringList& lines)
{
    lines += {
        dataLine("Przeznaczenie agregatu:", orders::plantCaption(s.plant)),
        dataLine("Moc elektryczna kompresora:", s.compressorPower),
        dataLine("Rodzaj rozruchu:", s.starterType),
        dataLine("Zabezpieczenie kompresora:", s.compressorProtection),
        dataLine("Ilość kompresorów:", s.compressorCount),
        dataLine("Sterowanie kompresorami LP:", s.lpControl),
        dataLine("Moc elektr. wentylatora skraplacza:", s.condenserFanPower),
        dataLine("Ilość wentylatorów skraplacza:", s.condenserFanCount),
        dataLine("Sterowanie wentylatorami skraplacza HP:", s.condenserFanControl),
    };
}

void appendHeatingLines(const OrderSelection& s, QStringList& lines)
{
    // Added before the kind is looked at, so the heating type is stated even when none is
    // selected.
    lines << dataLine("Rodzaj grzania/tajenia:", s.heatingTypeText);
    const pricing::HeatingKind kind = pricing::heatingKind(s.heatingCode, s.electricHeatingCode);
    if (kind == pricing::HeatingKind::NoneSelected)
        return;
    // Flat-price heating has no heaters to describe.
    const bool electric = kind == pricing::HeatingKind::Electric;
    const QString none = QStringLiteral(" -");
    lines += {
        dataLine("Moc elektryczna grzałek:", electric ? s.heaterPower : none),
        dataLine("Ilość grzałek:", electric ? s.heaterCount : none),
        dataLine("Rodzaj załączania grzałek:", electric ? s.heaterSwitching : none),
    };
}

// The evaporator fans of an air-handling unit or a cold store, and their heating.
void appendFanLines(const OrderSelection& s, const QString& evaporator, const char* controllerCaption,
                    QStringList& lines)
{
    lines += {
        dataLine("Rodzaj parownika:", evaporator),
        // The count is priced, so the maker must read it too.
        dataLine("Ilość parowników:", s.evaporatorCount),
        dataLine("Moc elektr. wentylatorów parownika:", s.evaporatorFanPower),
        dataLine("Ilość wentylatorów parownika :", s.evaporatorFanCount),
        dataLine(controllerCaption, s.controller),
    };
    appendHeatingLines(s, lines);
}

void appendEvaporatorLines(const OrderSelection& s, QStringList& lines)
{
    // There is no default case: a plant added to the enum would get no evaporator lines until it
    // has a case here.
    switch (s.plant) {
    case orders::Plant::AirHandlingUnit:
        // With the unit switched off, the fan, controller and heating lines are all left out; the
        // compressor lines and the price still appear.
        if (s.ahuSwitchedOn)
            appendFanLines(s, QStringLiteral("Centrala klim."), "Rodzaj sterownika centrali klim.:", lines);
        return;
    case orders::Plant::ColdStore:
        appendFanLines(s, QString::fromUtf8("parownik chłodniczy"), "Rodzaj sterownika temperatury:", lines);
        return;
    case orders::Plant::Chiller:
        lines += {
            dataLine("Rodzaj parownika:", QStringLiteral("Parownik wodny")),
            dataLine("Ilość pomp parownika:", s.pumpCount),
            dataLine("Moc elektryczna pomp parownika", s.pumpPower),
            dataLine("Rodzaj sterownika temperatury:", s.controller),
        };
        return;
    }
}

QString priceLine(pricing::Money total)
{
    return QString::fromUtf8(" Cena orientacyjna (netto): ") + QString::fromStdString(pricing::moneyText(total))
           + QString::fromUtf8(" zł");
}

} // namespace

QStringList orderSummaryLines(const OrderSelection& selection)
{
    QStringList lines{QString()};
    appendCompressorAndCondenserLines(selection, lines);
    appendEvaporatorLines(selection, lines);
    // The separating line is an empty string for an air-handling unit and a single space for the
    // other plants; they look alike but do not compare equal.
    lines << (selection.plant == orders::Plant::AirHandlingUnit ? QString() : QStringLiteral(" "))
          << priceLine(selection.totalPrice);
    return lines;
}

} // namespace fax
