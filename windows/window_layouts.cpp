/*
 * Builds the fixed tables that describe three variants of one window: air handling unit, cold
 * store and chiller. Each table ties a caption and coordinates to a member of WindowControls
 * through a pointer to member, so the data names a control without holding one. Selection rows and
 * price rows common to the variants come from two shared functions, and each layout function adds
 * just its own part, placed below the shared part and numbered after it in tab order. Choices come
 * from the pricing arrays or from short lists here, and their order matters because a choice is
 * known by its position. Each table is built on the first call and handed out by const reference.
 */
#include "windows/window_layout.h"

#include "pricing/price_items.h"

#include <array>

namespace windows {

namespace {

// The items of a list that the price list prices.
template <std::size_t size>
std::vector<const char*> itemsOf(const std::array<const char*, size>& items)
{
    // The braces still pick the iterator-range constructor: an array iterator does not convert to
    // const char*, so the two iterators cannot be taken as two list entries. Order is kept, so
    // position n here is position n in the pricing array. Only the pointers are copied; the texts
    // themselves must outlive the vector.
    return {items.begin(), items.end()};
}

// One list for three uses: condenser fans, evaporator fans and chiller pumps. It is filled during
// the start-up of this file, and the tables below copy it when they are first asked for. A first
// call from the initialiser of another file's global could therefore run too early and find it not
// yet constructed.
const std::vector<const char*> motorPowerItems = itemsOf(pricing::motorPowerItems);

// Electric heating comes last: the types before it are priced flat, and a heating code past it
// means that no type is picked.
const std::vector<const char*> ahuHeatingTypes{"Wodne", "Gorącym gazem", "Elektryczne"};
// There is no water heating here, so the positions shift: hot gas is 0 and electric 1, against 1
// and 2 for the air handling unit. A heating code means something only together with the layout it
// was picked in. A new type has to go before the last entry.
const std::vector<const char*> coldStoreHeatingTypes{"Gorącym gazem", "Elektryczne"};

// Derives the code from the list instead of repeating a number, so adding a type ahead of the
// electric one moves the code along with it. Three air handling unit types give 2, two cold store
// types give 1.
std::uint8_t electricHeatingCode(const std::vector<const char*>& heatingTypes)
{
    // The list must not be empty: size() is unsigned, so 0 - 1 would wrap and the cast would leave
    // 255. The cast also limits a list to 256 entries before codes start to repeat.
    return static_cast<std::uint8_t>(heatingTypes.size() - 1);
}

// Left edge of the narrower boxes, moved right from 192 to leave room for longer captions.
constexpr int wideLeft = 248;
// Keeps the right edges in line: 248 + 145 = 393, next to 192 + 200 = 392 for the wider boxes.
// Change it together with wideLeft.
constexpr int wideWidth = 145;

} // namespace

// The tables are laid out by hand, a row of the window to a few lines; clang-format would put each
// field of a row on a line of its own.
// clang-format off
const std::vector<SelectionRow>& sharedSelectionRows()
{
    // Row order matches the tab order here, 0 to 7, and the layouts number their own rows from 8
    // up. A row offers either items to choose from or, for a count, a maximum. From the condenser
    // fan rows on, captionTop is 8 more than top, as in 176 against 168, so moving such a row
    // means changing both. Designated initialisers must follow the order in which the fields are
    // declared, and a field left out keeps its default.
    static const std::vector<SelectionRow> rows{
        {.captionTop = 48, .caption = "Moc elektryczna kompresora:",
         .control = &WindowControls::compressorPower, .objectName = "MEKcom1",
         .top = 48, .left = 192, .width = 200,
         .items = itemsOf(pricing::compressorPowerItems),
         .tabIndex = 0},
        {.captionTop = 72, .caption = "Ilość kompresorów:",
         .control = &WindowControls::compressorCount, .objectName = "IKse1",
         .top = 72, .left = 192, .width = 200, .maximum = 4, .maxLength = 1, .tabIndex = 1},
        {.captionTop = 96, .caption = "Rodzaj rozruchu:",
         .control = &WindowControls::starterType, .objectName = "RRKcom1",
         .top = 96, .left = 192, .width = 200, .items = itemsOf(pricing::starterItems), .tabIndex = 2},
        {.captionTop = 120, .caption = "Rodzaj zabezpieczeń kompresora: ",
         .control = &WindowControls::compressorProtection, .objectName = "RZKcom1",
         .top = 120, .left = 192, .width = 200,
         .items = itemsOf(pricing::compressorProtectionItems),
         .pickOnly = true, .tabIndex = 3},
        {.captionTop = 144, .caption = "Sterowanie kompresora LP: ",
         .control = &WindowControls::lpControl, .objectName = "SKLPcom1",
         .top = 144, .left = 192, .width = 200, .items = itemsOf(pricing::lpControlItems), .tabIndex = 4},
        {.captionTop = 176, .caption = "Moc elektryczna wentylatora skraplacza:",
         .control = &WindowControls::condenserFanPower, .objectName = "MEWScom",
         .top = 168, .left = wideLeft, .width = wideWidth, .items = motorPowerItems, .tabIndex = 5},
        {.captionTop = 200, .caption = "Ilość wentylatorów skraplacza:",
         .control = &WindowControls::condenserFanCount, .objectName = "IWed",
         .top = 192, .left = wideLeft, .width = wideWidth, .maximum = 8, .maxLength = 1, .tabIndex = 6},
        {.captionTop = 224, .caption = "Sterowanie wentylatorów skraplacza:",
         .control = &WindowControls::condenserFanControl, .objectName = "SWScom",
         .top = 216, .left = wideLeft, .width = wideWidth, .items = itemsOf(pricing::condenserFanControlItems),
         .tabIndex = 7},
    };
    // The static lives until the program ends, so callers may keep the reference, and each call
    // returns the same vector.
    return rows;
}

// The first four price lines, which do not depend on the kind of window. They sit 16 apart, from
// 56 to 104, and the price rows of each layout carry on at 120. A line added here would overlap
// them unless their tops are moved down too.
const std::vector<PriceRow>& sharedPriceRows()
{
    // Each label is a pointer to member, so one table serves whichever WindowControls object it is
    // applied to.
    static const std::vector<PriceRow> rows{
        {.top = 56, .caption = "Cena szafy:",
         .label = &WindowControls::cabinetPrice, .objectName = "CSZ_lab1"},
        {.top = 72, .caption = "Cena za rozruch kompresorów:",
         .label = &WindowControls::compressorStartersPrice, .objectName = "CRK_lab1"},
        {.top = 88, .caption = "Cena zabezpieczeń kompresorów:",
         .label = &WindowControls::compressorProtectionPrice, .objectName = "CZK_lab1"},
        {.top = 104, .caption = "Cena sterowania kompresora LP:",
         .label = &WindowControls::lpControlPrice, .objectName = "CSKLP_lab1"},
    };
    // Holds the shared lines alone; the price rows of a layout do not repeat them, so a complete
    // price list needs both.
    return rows;
}

namespace {

// Kept in one place because the condenser protection price row has the same tool tip in each of
// the three layouts.
constexpr const char* condenserProtectionToolTip = "Cena za zabezpieczenia wentylatora skraplacza";

// The four heating rows that the air handling unit and the cold store have in common. They differ
// in the caption, the types offered and where the tab order starts: firstTab 14 gives 14 to 17,
// firstTab 13 gives 13 to 16. The caller must keep those four numbers free. The list passed here
// should be the one passed to electricHeatingCode, or the code would point at another entry.
std::vector<SelectionRow> heatingRows(const char* heatingCaption, const std::vector<const char*>& heatingTypes,
                                      int firstTab)
{
    // The heating type is the only one of these rows that does not start disabled; the power,
    // count and switching of the heaters do, since they have a meaning only once electric heating
    // is picked. Rows are 24 apart, from 392 to 464, which puts them between the lines at 384 and
    // 488 of the air handling unit.
    return {
        {.captionTop = 392, .caption = heatingCaption,
         .control = &WindowControls::heatingType, .objectName = "RGT_com",
         .top = 392, .left = wideLeft, .width = wideWidth, .items = heatingTypes, .tabIndex = firstTab},
        {.captionTop = 416, .caption = "Moc elektryczna grzałek:",
         .control = &WindowControls::heaterPower, .objectName = "MEG_com",
         .top = 416, .left = wideLeft, .width = wideWidth, .items = itemsOf(pricing::heaterPowerItems), .tabIndex = firstTab + 1,
         .enabledAtCreation = false},
        {.captionTop = 440, .caption = "Ilość grzałek:",
         .control = &WindowControls::heaterCount, .objectName = "IG_se",
         .top = 440, .left = wideLeft, .width = wideWidth, .maximum = 6, .tabIndex = firstTab + 2,
         .enabledAtCreation = false},
        {.captionTop = 464, .caption = "Rodzaj załączania grzałek:",
         .control = &WindowControls::heaterSwitching, .objectName = "RZG_com",
         .top = 464, .left = wideLeft, .width = wideWidth, .items = itemsOf(pricing::heaterSwitchingItems), .tabIndex = firstTab + 3,
         .enabledAtCreation = false},
    };
}

// Puts the rows of second after those of first, keeping the order within each. Taking first by
// value lets a temporary be moved in, and leaves a caller's own vector unchanged.
std::vector<SelectionRow> joined(std::vector<SelectionRow> first, const std::vector<SelectionRow>& second)
{
    // Since first is a separate object, the inserted range cannot point into the vector that is
    // growing, even if a caller passes the same vector twice.
    first.insert(first.end(), second.begin(), second.end());
    // A parameter returned by name is moved, not copied.
    return first;
}

} // namespace

// The only layout with a switch for the unit itself, offering TAK at position 0 and NIE at 1. Tab
// order does not follow the rows down the window: fan power (8) and fan count (9) come first, then
// evaporator count (10), the switch (11) and the controller (12). Heating starts at 14, so 13 is
// unused, which does no harm as only the order counts.
const WindowLayout& airHandlingUnitLayout()
{
    // The unit's own rows start at 256, below the last shared row at 216 and the line at 240. Nine
    // price rows continue the shared four, from 120 to 248 in steps of 16.
    static const WindowLayout layout{
        .objectName = "Form1",
        .clientSize = {397, 524},
        .mailHint = "Napisz do nas..",
        .helpHint = "Pomoc...",
        .helpMenuText = "Help",
        .aboutMenuText = "O firmie...",
        .rows = joined(
            {
                {.captionTop = 264, .caption = "Centrala klimatyzacyjna:",
                 .control = &WindowControls::ahuSwitch, .objectName = "centrala_com",
                 .top = 256, .left = wideLeft, .width = wideWidth, .items = {"TAK", "NIE"}, .tabIndex = 11},
                {.captionTop = 288, .caption = "Ilość parowników centrali klimatyzacyjnej:",
                 .control = &WindowControls::evaporatorCount, .objectName = "IP_se",
                 .top = 280, .left = wideLeft, .width = wideWidth, .maximum = 2, .maxLength = 1, .tabIndex = 10},
                {.captionTop = 312, .caption = "Moc elektryczna wentylatorów centrali :",
                 .control = &WindowControls::evaporatorFanPower, .objectName = "MEWC_com",
                 .top = 304, .left = wideLeft, .width = wideWidth, .items = motorPowerItems, .tabIndex = 8},
                {.captionTop = 336, .caption = "Ilość wentylatorów centrali kilimatyzacyjnej:",
                 .control = &WindowControls::evaporatorFanCount, .objectName = "IWCK_se",
                 .top = 328, .left = wideLeft, .width = wideWidth, .maximum = 2, .maxLength = 2, .tabIndex = 9},
                {.captionTop = 360, .caption = "Rodzaj sterownika centrali klimatyzacyjnej:",
                 .control = &WindowControls::controller, .objectName = "SC_com",
                 .top = 352, .left = wideLeft, .width = wideWidth, .items = itemsOf(pricing::ahuControllerItems),
                 .tabIndex = 12},
            },
            heatingRows("Rodzaj grzania:", ahuHeatingTypes, 14)),
        .lines = {{.top = 240, .left = 16, .bottomEdge = true},
                  {.top = 384, .left = 16, .bottomEdge = false},
                  {.top = 488, .left = 16, .bottomEdge = false}},
        .priceRows = {
            {.top = 120, .caption = "Cena styczników wentylatora skraplacza:",
             .label = &WindowControls::condenserContactorsPrice, .objectName = "cen_sty_lab"},
            {.top = 136, .caption = "Cena zabezpieczeń wentylatora skraplacza:",
             .label = &WindowControls::condenserProtectionPrice, .objectName = "cen_zab_lab",
             .toolTip = condenserProtectionToolTip},
            {.top = 152, .caption = "Cena sterowania wentylatorem skraplacza:",
             .label = &WindowControls::condenserFanControlPrice, .objectName = "cen_ste_lab"},
            {.top = 168, .caption = "Cena stycznika wentylatora centrali:",
             .label = &WindowControls::evaporatorContactorsPrice, .objectName = "cen_sty_lab2"},
            {.top = 184, .caption = "Cena zabezpieczeń wentylatorów centrali:",
             .label = &WindowControls::evaporatorProtectionPrice, .objectName = "cen_zab_lab2"},
            {.top = 200, .caption = "Cena sterowania centrali klimatyzacyjnej:",
             .label = &WindowControls::controllerPrice, .objectName = "cen_ste_lab2"},
            {.top = 216, .caption = "Cena stycznika grzania:",
             .label = &WindowControls::heatingPrice, .objectName = "cen_gt_lab"},
            {.top = 232, .caption = "Cena zabezpieczeń grzałek:",
             .label = &WindowControls::heaterProtectionPrice, .objectName = "cen_zab_lab3"},
            {.top = 248, .caption = "Cena za załączanie grzałek:",
             .label = &WindowControls::heaterSwitchingPrice, .objectName = "cen_zg_lab"},
        },
        .pricePanelHeight = 225,
        .total = {.top = 504, .captionLeft = 16, .labelLeft = 144},
        .electricHeatingCode = electricHeatingCode(ahuHeatingTypes),
    };
    // The electric heating code stored here is 2, the position of the last of three types.
    return layout;
}

// Uses the same WindowControls members and object names as the air handling unit for the
// evaporator, its fans and the heating, but with captions, controllers and heating types of its
// own. Code that works through those members can serve both windows, as long as it reads the
// heating code from the layout.
const WindowLayout& coldStoreLayout()
{
    // The evaporator kind is FixedText, not a pointer to a control, so that row has no object
    // name, items or tab index. Code that walks the rows has to handle both kinds of control. The
    // remaining rows take tabs 8 to 11 and heating starts at 13.
    static const WindowLayout layout{
        .objectName = "mroznia_form",
        .clientSize = {398, 523},
        .mailHint = "Napisz do nas...",
        .helpHint = "Pomoc",
        .helpMenuText = "Help.html...",
        .aboutMenuText = "About",
        .rows = joined(
            {
                {.captionTop = 264, .caption = "Rodzaj parownika:",
                 .control = FixedText{"Parownik chłodniczy"},
                 .top = 264, .left = wideLeft, .width = wideWidth},
                {.captionTop = 288, .caption = "Ilość parowników :",
                 .control = &WindowControls::evaporatorCount, .objectName = "IP_se",
                 .top = 280, .left = wideLeft, .width = wideWidth, .maximum = 2, .maxLength = 1, .tabIndex = 10},
                {.captionTop = 312, .caption = "Moc elektryczna wentylatorów parownika :",
                 .control = &WindowControls::evaporatorFanPower, .objectName = "MEWC_com",
                 .top = 304, .left = wideLeft, .width = wideWidth, .items = motorPowerItems, .tabIndex = 8},
                {.captionTop = 336, .caption = "Ilość wentylatorów parownika:",
                 .control = &WindowControls::evaporatorFanCount, .objectName = "IWCK_se",
                 .top = 328, .left = wideLeft, .width = wideWidth, .maximum = 2, .maxLength = 2, .tabIndex = 9},
                {.captionTop = 360, .caption = "Rodzaj sterowania temperatury:",
                 .control = &WindowControls::controller, .objectName = "SC_com",
                 .top = 352, .left = wideLeft, .width = wideWidth, .items = itemsOf(pricing::coldStoreControllerItems),
                 .tabIndex = 11},
            },
            heatingRows("Rodzaj grzania/tajania:", coldStoreHeatingTypes, 13)),
        .lines = {{.top = 240, .left = 16, .bottomEdge = true},
                  {.top = 384, .left = 16, .bottomEdge = false},
                  {.top = 496, .left = 13, .bottomEdge = false}},
        .priceRows = {
            {.top = 120, .caption = "Cena stycznikaów wentylatora skraplacza:",
             .label = &WindowControls::condenserContactorsPrice, .objectName = "cen_sty_lab"},
            {.top = 136, .caption = "Cena zabezpieczeń :wentylatora skraplacza:",
             .label = &WindowControls::condenserProtectionPrice, .objectName = "cen_zab_lab",
             .toolTip = condenserProtectionToolTip},
            {.top = 152, .caption = "Cena sterowania wentylatorem skraplacza:",
             .label = &WindowControls::condenserFanControlPrice, .objectName = "cen_ste_lab"},
            {.top = 168, .caption = "Cena stycznika wentylatora parownika:",
             .label = &WindowControls::evaporatorContactorsPrice, .objectName = "cen_sty_lab2"},
            {.top = 184, .caption = "Cena zabezpieczeń wentylatorów parownika",
             .label = &WindowControls::evaporatorProtectionPrice, .objectName = "cen_zab_lab2"},
            {.top = 200, .caption = "Cena sterowania temperatury:",
             .label = &WindowControls::controllerPrice, .objectName = "cen_ste_lab2"},
            {.top = 216, .caption = "Cena grzania/tajenia:",
             .label = &WindowControls::heatingPrice, .objectName = "cen_gt_lab"},
            {.top = 232, .caption = "Cena zabezpieczeń grzałek parownika:",
             .label = &WindowControls::heaterProtectionPrice, .objectName = "cen_zab_lab3"},
            {.top = 248, .caption = "Cena za załączanie grzałek:",
             .label = &WindowControls::heaterSwitchingPrice, .objectName = "cen_zg_lab"},
        },
        .pricePanelHeight = 225,
        .total = {.top = 504, .captionLeft = 16, .labelLeft = 144},
        .electricHeatingCode = electricHeatingCode(coldStoreHeatingTypes),
    };
    // The electric heating code stored here is 1, which in the air handling unit's list would mean
    // hot gas.
    return layout;
}

// The shortest layout: it has no fans on the evaporator side and no heating, so it takes four rows
// of its own and six price rows, and the window is 393 high instead of over 520. Pump prices are
// shown through the evaporator contactor and protection labels, with captions that speak of pumps.
const WindowLayout& chillerLayout()
{
    // The rows are listed directly, as there are no heating rows to join. Pump count (9) comes
    // before pump power (10) in the tab order although it stands below it. The controller box is
    // wider than the pump boxes yet ends at the same edge: 192 + 201 = 393.
    static const WindowLayout layout{
        .objectName = "chiller_form",
        .clientSize = {398, 393},
        .mailHint = "Napisz do nas...",
        .helpHint = "Pomoc",
        .helpMenuText = "Help.html...",
        .aboutMenuText = "About",
        .rows = {
            {.captionTop = 264, .caption = "Rodzaj parownika:",
             .control = FixedText{"Parownik wodny"},
             .top = 264, .left = wideLeft, .width = wideWidth},
            {.captionTop = 288, .caption = "Moc elektryczna pomp parownika:",
             .control = &WindowControls::pumpPower, .objectName = "MEPP_com",
             .top = 280, .left = wideLeft, .width = wideWidth, .items = motorPowerItems, .tabIndex = 10},
            {.captionTop = 312, .caption = "Ilość pomp parownika:",
             .control = &WindowControls::pumpCount, .objectName = "IPP_se",
             .top = 304, .left = wideLeft, .width = wideWidth, .maximum = 2, .tabIndex = 9},
            {.captionTop = 336, .caption = "Rodzaj sterownika:",
             .control = &WindowControls::controller, .objectName = "SC_com",
             .top = 328, .left = 192, .width = 201, .items = itemsOf(pricing::chillerControllerItems), .tabIndex = 11},
        },
        .lines = {{.top = 240, .left = 16, .bottomEdge = true}, {.top = 360, .left = 13, .bottomEdge = false}},
        .priceRows = {
            {.top = 120, .caption = "Cena styczników:",
             .label = &WindowControls::condenserContactorsPrice, .objectName = "cen_sty_lab"},
            {.top = 136, .caption = "Cena zabezpieczeń:",
             .label = &WindowControls::condenserProtectionPrice, .objectName = "cen_zab_lab",
             .toolTip = condenserProtectionToolTip},
            {.top = 152, .caption = "Cena sterowania:",
             .label = &WindowControls::condenserFanControlPrice, .objectName = "cen_ste_lab"},
            {.top = 168, .caption = "Cena stycznika pomp parownika:",
             .label = &WindowControls::evaporatorContactorsPrice, .objectName = "cen_sty_lab2"},
            {.top = 184, .caption = "Cena zabezpieczeń pomp parownika:",
             .label = &WindowControls::evaporatorProtectionPrice, .objectName = "cen_zab_lab2"},
            {.top = 200, .caption = "Cena sterownika:",
             .label = &WindowControls::controllerPrice, .objectName = "cen_ste_lab2"},
        },
        .pricePanelHeight = 201,
        .total = {.top = 376, .captionLeft = 8, .labelLeft = 136},
    };
    // No electricHeatingCode is set above, so the field keeps its default from WindowLayout. It
    // says nothing about a list position here, because this window has no heating type to compare
    // it with.
    return layout;
}
// clang-format on

} // namespace windows
