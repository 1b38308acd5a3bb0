#include "window_layout.h"

namespace windows {

namespace {

using K = ControlKind;

const std::vector<const char*> motorPowerItems{"3kW", "4kW", "5,5kW", "7,5 kW", "11 kW", "15 kW"};
const std::vector<const char*> heaterPowerItems{"3kW",   "4kW",   "5,5kW", "7,5 kW", "11 kW",
                                                "15 kW", "18 kW", "22kW",  "30kW"};

constexpr int wideLeft = 248;
constexpr int wideWidth = 145;

} // namespace

const std::vector<SelectionRow>& sharedSelectionRows()
{
    static const std::vector<SelectionRow> rows{
        {48, "Moc elektryczna kompresora:", K::EditableDropDown, "MEKcom1", 48, 192, 200,
         {"4,0 kW 8 A", "5,5 kW 12  A", "7,5 kW 15,5 A ", "11 kW 22,5 A", "15 kW 30 A ", "18,5 kW 36 A",
          "22 kW 43 A ", "30 kW 58 A", "37 kW 72 A", "45 kW 85 A", "55 kW 104 A", "75 kW 142 A", "90 kW 185 A"},
         0, 0, 0},
        {72, "Ilość kompresorów:", K::SpinBox, "IKse1", 72, 192, 200, {}, 4, 1, 1},
        {96, "Rodzaj rozruchu:", K::EditableDropDown, "RRKcom1", 96, 192, 200,
         {"Bezpośredni", "Rozruch/Praca", "Softstart"}, 0, 0, 2},
        {120, "Rodzaj zabezpieczeń kompresora: ", K::PickOnlyDropDown, "RZKcom1", 120, 192, 200,
         {"Wewnętrzne w kompresorze", "Termiczne zab. kompresora", "El.przekaźnik przeciążeniowy",
          "Termistorowe zab. kompresora", "Wyłącznik silnikowy"},
         0, 0, 3},
        {144, "Sterowanie kompresora LP: ", K::EditableDropDown, "SKLPcom1", 144, 192, 200,
         {"Prestostat LP", "Sterownik IRDR"}, 0, 0, 4},
        {176, "Moc elektryczna wentylatora skraplacza:", K::EditableDropDown, "MEWScom", 168, wideLeft, wideWidth,
         motorPowerItems, 0, 0, 5},
        {200, "Ilość wentylatorów skraplacza:", K::SpinBox, "IWed", 192, wideLeft, wideWidth, {}, 8, 1, 6},
        {224, "Sterowanie wentylatorów skraplacza:", K::EditableDropDown, "SWScom", 216, wideLeft, wideWidth,
         {"Prestostat", "Sterownik IRDR", "Falownik FCM"}, 0, 0, 7},
    };
    return rows;
}

const std::vector<PriceRow>& sharedPriceRows()
{
    static const std::vector<PriceRow> rows{
        {56, "Cena szafy:", "CSZ_lab1"},
        {72, "Cena za rozruch kompresorów:", "CRK_lab1"},
        {88, "Cena zabezpieczeń kompresorów:", "CZK_lab1"},
        {104, "Cena sterowania kompresora LP:", "CSKLP_lab1"},
    };
    return rows;
}

namespace {

constexpr const char* condenserProtectionToolTip = "Cena za zabezpieczenia wentylatora skraplacza";

std::vector<SelectionRow> heatingRows(const char* heatingCaption, std::vector<const char*> heatingTypes,
                                      int firstTab)
{
    return {
        {392, heatingCaption, K::EditableDropDown, "RGT_com", 392, wideLeft, wideWidth, heatingTypes, 0, 0,
         firstTab},
        {416, "Moc elektryczna grzałek:", K::EditableDropDown, "MEG_com", 416, wideLeft, wideWidth,
         heaterPowerItems, 0, 0, firstTab + 1, false},
        {440, "Ilość grzałek:", K::SpinBox, "IG_se", 440, wideLeft, wideWidth, {}, 6, 0, firstTab + 2, false},
        {464, "Rodzaj załączania grzałek:", K::EditableDropDown, "RZG_com", 464, wideLeft, wideWidth,
         {"Stycznik", "Pulser"}, 0, 0, firstTab + 3, false},
    };
}

std::vector<SelectionRow> joined(std::vector<SelectionRow> first, const std::vector<SelectionRow>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

} // namespace

const WindowLayout& airHandlingUnitLayout()
{
    static const WindowLayout layout{
        "Form1",
        {397, 524},
        "Napisz do nas..",
        "Pomoc...",
        "Help",
        "O firmie...",
        joined(
            {
                {264, "Centrala klimatyzacyjna:", K::EditableDropDown, "centrala_com", 256, wideLeft, wideWidth,
                 {"TAK", "NIE"}, 0, 0, 11},
                {288, "Ilość parowników centrali klimatyzacyjnej:", K::SpinBox, "IP_se", 280, wideLeft, wideWidth,
                 {}, 2, 1, 10},
                {312, "Moc elektryczna wentylatorów centrali :", K::EditableDropDown, "MEWC_com", 304, wideLeft,
                 wideWidth, motorPowerItems, 0, 0, 8},
                {336, "Ilość wentylatorów centrali kilimatyzacyjnej:", K::SpinBox, "IWCK_se", 328, wideLeft,
                 wideWidth, {}, 2, 2, 9},
                {360, "Rodzaj sterownika centrali klimatyzacyjnej:", K::EditableDropDown, "SC_com", 352, wideLeft,
                 wideWidth, {"pCO", "IRDR", "IR", "mAC"}, 0, 0, 12},
            },
            heatingRows("Rodzaj grzania:", {"Wodne", "Gorącym gazem", "Elektryczne"}, 14)),
        {{240, 16, true}, {384, 16, false}, {488, 16, false}},
        {
            {120, "Cena styczników wentylatora skraplacza:", "cen_sty_lab"},
            {136, "Cena zabezpieczeń wentylatora skraplacza:", "cen_zab_lab", condenserProtectionToolTip},
            {152, "Cena sterowania wentylatorem skraplacza:", "cen_ste_lab"},
            {168, "Cena stycznika wentylatora centrali:", "cen_sty_lab2"},
            {184, "Cena zabezpieczeń wentylatorów centrali:", "cen_zab_lab2"},
            {200, "Cena sterowania centrali klimatyzacyjnej:", "cen_ste_lab2"},
            {216, "Cena stycznika grzania:", "cen_gt_lab"},
            {232, "Cena zabezpieczeń grzałek:", "cen_zab_lab3"},
            {248, "Cena za załączanie grzałek:", "cen_zg_lab"},
        },
        225,
        {504, 16, 144},
    };
    return layout;
}

const WindowLayout& coldStoreLayout()
{
    static const WindowLayout layout{
        "mroznia_form",
        {398, 523},
        "Napisz do nas...",
        "Pomoc",
        "Help.html...",
        "About",
        joined(
            {
                {264, "Rodzaj parownika:", K::FixedCaption, "Parownik chłodniczy", 264, wideLeft, wideWidth, {}},
                {288, "Ilość parowników :", K::SpinBox, "IP_se", 280, wideLeft, wideWidth, {}, 2, 1, 10},
                {312, "Moc elektryczna wentylatorów parownika :", K::EditableDropDown, "MEWC_com", 304, wideLeft,
                 wideWidth, motorPowerItems, 0, 0, 8},
                {336, "Ilość wentylatorów parownika:", K::SpinBox, "IWCK_se", 328, wideLeft, wideWidth, {}, 2, 2,
                 9},
                {360, "Rodzaj sterowania temperatury:", K::EditableDropDown, "SC_com", 352, wideLeft, wideWidth,
                 {"pCO", "IRDR", "IR", "MASTERCEL"}, 0, 0, 11},
            },
            heatingRows("Rodzaj grzania/tajania:", {"Gorącym gazem", "Elektryczne"}, 13)),
        {{240, 16, true}, {384, 16, false}, {496, 13, false}},
        {
            {120, "Cena stycznikaów wentylatora skraplacza:", "cen_sty_lab"},
            {136, "Cena zabezpieczeń :wentylatora skraplacza:", "cen_zab_lab", condenserProtectionToolTip},
            {152, "Cena sterowania wentylatorem skraplacza:", "cen_ste_lab"},
            {168, "Cena stycznika wentylatora parownika:", "cen_sty_lab2"},
            {184, "Cena zabezpieczeń wentylatorów parownika", "cen_zab_lab2"},
            {200, "Cena sterowania temperatury:", "cen_ste_lab2"},
            {216, "Cena grzania/tajenia:", "cen_gt_lab"},
            {232, "Cena zabezpieczeń grzałek parownika:", "cen_zab_lab3"},
            {248, "Cena za załączanie grzałek:", "cen_zg_lab"},
        },
        225,
        {504, 16, 144},
    };
    return layout;
}

const WindowLayout& chillerLayout()
{
    static const WindowLayout layout{
        "chiller_form",
        {398, 393},
        "Napisz do nas...",
        "Pomoc",
        "Help.html...",
        "About",
        {
            {264, "Rodzaj parownika:", K::FixedCaption, "Parownik wodny", 264, wideLeft, wideWidth, {}},
            {288, "Moc elektryczna pomp parownika:", K::EditableDropDown, "MEPP_com", 280, wideLeft, wideWidth,
             motorPowerItems, 0, 0, 10},
            {312, "Ilość pomp parownika:", K::SpinBox, "IPP_se", 304, wideLeft, wideWidth, {}, 2, 0, 9},
            {336, "Rodzaj sterownika:", K::EditableDropDown, "SC_com", 328, 192, 201, {"pCO", "Mchiller"}, 0, 0,
             11},
        },
        {{240, 16, true}, {360, 13, false}},
        {
            {120, "Cena styczników:", "cen_sty_lab"},
            {136, "Cena zabezpieczeń:", "cen_zab_lab", condenserProtectionToolTip},
            {152, "Cena sterowania:", "cen_ste_lab"},
            {168, "Cena stycznika pomp parownika:", "cen_sty_lab2"},
            {184, "Cena zabezpieczeń pomp parownika:", "cen_zab_lab2"},
            {200, "Cena sterownika:", "cen_ste_lab2"},
        },
        201,
        {376, 8, 136},
    };
    return layout;
}

} // namespace windows
