// Price examples that a user can make in a configuration window, checked at two levels: against
// the price rules alone (test_pricing) and through the window's controls and price labels
// (test_sections). A pick is a list position, a count the text the user types into a spin box;
// an amount is the money text that its price label shows before " zł". Each example names the
// window in which the window-level test plays it.
#pragma once

#include "window_kind.h"

namespace scenarios {

struct CompressorPick {
    int power;      // MEKcom1
    int count;      // IKse1, typed last
    int starter;    // RRKcom1
    int protection; // RZKcom1
    int lpControl;  // SKLPcom1
};

struct CompressorAmounts {
    const char* cabinet;    // CSZ_lab1
    const char* starters;   // CRK_lab1
    const char* protection; // CZK_lab1
    const char* lpControl;  // CSKLP_lab1
    const char* subtotal;
};

struct CompressorScenario {
    const char* name;
    WindowKind window;
    CompressorPick pick;
    CompressorAmounts amounts;
    // Soft start picked for a power that has it only to order: the user is told, and the
    // starter list shows "Bezpośredni" again.
    bool starterSetBackToDirect = false;
};

// clang-format off
inline constexpr CompressorScenario compressors[] = {
    {"30 kW, 2, run start, motor switch, IRDR", WindowKind::AirHandlingUnit, {7, 2, 1, 4, 1},
     {"2890", "2088", "834", "750", "6562"}},
    {"4,0 kW, 4 compressors", WindowKind::ColdStore, {0, 4, 0, 0, 0},
     {"3500", "413,4", "0", "50", "3963,4"}},
    {"4,0 kW, 4 compressors, thermal", WindowKind::ColdStore, {0, 4, 0, 1, 0},
     {"3500", "413,4", "278,8", "50", "4242,2"}},
    {"thermal row 1 differs from rows 2 and 3", WindowKind::Chiller, {1, 1, 0, 1, 0},
     {"1000", "106,62", "91,7", "50", "1248,32"}},
    {"overload relay, 90 kW", WindowKind::AirHandlingUnit, {12, 1, 0, 2, 0},
     {"2200", "1410", "1100", "50", "4760"}},
    {"soft start 4,0 kW", WindowKind::ColdStore, {0, 1, 2, 0, 0},
     {"1000", "500", "0", "50", "1550"}},
    {"soft start 55 kW, 2", WindowKind::Chiller, {10, 2, 2, 0, 0},
     {"3400", "5000", "0", "50", "8450"}},
    {"soft start 75 kW falls back to direct", WindowKind::AirHandlingUnit, {11, 1, 2, 0, 0},
     {"2000", "1000,3", "0", "50", "3050,3"}, true},
    {"soft start 90 kW falls back to direct", WindowKind::ColdStore, {12, 1, 2, 0, 0},
     {"2200", "1410", "0", "50", "3660"}, true},
    {"soft start 90 kW, 2, thermal, falls back to direct", WindowKind::Chiller, {12, 2, 2, 1, 0},
     {"3740", "2820", "836", "50", "7446"}, true},
    {"typed 5: no cabinet, five of the rest", WindowKind::AirHandlingUnit, {0, 5, 0, 1, 0},
     {"0", "516,75", "348,5", "50", "915,25"}},
    {"typed 9", WindowKind::ColdStore, {7, 9, 1, 2, 0},
     {"0", "9396", "5562", "50", "15008"}},
    {"typed 0", WindowKind::Chiller, {7, 0, 1, 4, 1},
     {"0", "0", "0", "750", "750"}},
};
// clang-format on

struct CondenserPick {
    int power;   // MEWScom
    int count;   // IWed, typed last
    int control; // SWScom
};

struct CondenserAmounts {
    const char* contactors; // cen_sty_lab
    const char* protection; // cen_zab_lab
    const char* fanControl; // cen_ste_lab
    const char* subtotal;
};

// The chiller window prices "Falownik FCM" once for all fans, the other two once per fan.
struct CondenserScenario {
    const char* name;
    WindowKind window;
    CondenserPick pick;
    CondenserAmounts amounts;
};

// clang-format off
inline constexpr CondenserScenario condensers[] = {
    {"7,5 kW, 4 fans, inverter per fan", WindowKind::AirHandlingUnit, {3, 4, 2}, {"480", "364", "12000", "12844"}},
    {"7,5 kW, 4 fans, one inverter", WindowKind::Chiller, {3, 4, 2}, {"480", "364", "3000", "3844"}},
    {"15 kW, 8 fans, pressure switch", WindowKind::ColdStore, {5, 8, 0}, {"1840", "792", "50", "2682"}},
    {"4kW contactor differs from 3kW", WindowKind::AirHandlingUnit, {1, 1, 1}, {"93", "69", "750", "912"}},
    {"typed 0, inverter per fan", WindowKind::ColdStore, {3, 0, 2}, {"0", "0", "0", "0"}},
    {"typed 0, one inverter", WindowKind::Chiller, {3, 0, 2}, {"0", "0", "3000", "3000"}},
    {"typed 9", WindowKind::AirHandlingUnit, {1, 9, 2}, {"837", "621", "13500", "14958"}},
};
// clang-format on

struct EvaporatorPick {
    int power;             // MEWC_com, or MEPP_com in the chiller window
    int count;             // IP_se evaporators, or IPP_se pumps; typed last
    int fansPerEvaporator; // IWCK_se; none in the chiller window
    int controller;        // SC_com
};

struct EvaporatorAmounts {
    const char* contactors; // cen_sty_lab2
    const char* protection; // cen_zab_lab2
    const char* controller; // cen_ste_lab2
    const char* subtotal;
};

struct EvaporatorScenario {
    const char* name;
    WindowKind window;
    EvaporatorPick pick;
    EvaporatorAmounts amounts;
};

// clang-format off
inline constexpr EvaporatorScenario evaporators[] = {
    {"AHU 2 x 2, 15 kW, IRDR", WindowKind::AirHandlingUnit, {5, 2, 2, 1}, {"920", "396", "600", "1916"}},
    {"AHU 2 x 1, 5,5kW, mAC", WindowKind::AirHandlingUnit, {2, 2, 1, 3}, {"192", "182", "1000", "1374"}},
    {"AHU 2 x 2, 11 kW, mAC", WindowKind::AirHandlingUnit, {4, 2, 2, 3}, {"600", "364", "1000", "1964"}},
    {"cold store 2 x 2, 11 kW, MASTERCEL", WindowKind::ColdStore, {4, 2, 2, 3}, {"600", "364", "1000", "1964"}},
    {"cold store 1 x 2, 4kW, IR", WindowKind::ColdStore, {1, 1, 2, 2}, {"186", "138", "600", "924"}},
    {"chiller 2 pumps, 7,5 kW, Mchiller", WindowKind::Chiller, {3, 2, 0, 1}, {"240", "182", "1000", "1422"}},
    {"chiller 1 pump, 15 kW, pCO", WindowKind::Chiller, {5, 1, 0, 0}, {"230", "99", "2100", "2429"}},
    {"typed 0 evaporators keeps the controller", WindowKind::AirHandlingUnit, {3, 0, 2, 1}, {"0", "0", "600", "600"}},
};
// clang-format on

// Electric heating, "Elektryczne" in the window's heating type list.
struct HeatingPick {
    int power;     // MEG_com
    int count;     // IG_se, typed last
    int switching; // RZG_com
};

struct HeatingAmounts {
    const char* protection; // cen_zab_lab3
    const char* switching;  // cen_zg_lab
    const char* subtotal;   // cen_gt_lab
};

struct HeatingScenario {
    const char* name;
    WindowKind window;
    HeatingPick pick;
    HeatingAmounts amounts;
};

// clang-format off
inline constexpr HeatingScenario heatings[] = {
    {"3kW, 1, Stycznik", WindowKind::AirHandlingUnit, {0, 1, 0}, {"93,35", "91", "184,35"}},
    {"4kW Stycznik is not the motor contactor", WindowKind::ColdStore, {1, 1, 0}, {"93,35", "91", "184,35"}},
    {"7,5 kW, 2, Stycznik", WindowKind::ColdStore, {3, 2, 0}, {"253,84", "240", "493,84"}},
    {"30kW, 6, Pulser", WindowKind::AirHandlingUnit, {8, 6, 1}, {"1800", "11400", "13200"}},
    {"300 heaters are not cut to 8 bits", WindowKind::AirHandlingUnit, {0, 300, 0}, {"28005", "27300", "55305"}},
    {"256 heaters are not 0", WindowKind::ColdStore, {5, 256, 1}, {"48640", "486400", "535040"}},
    {"typed 0", WindowKind::AirHandlingUnit, {3, 0, 1}, {"0", "0", "0"}},
};
// clang-format on

} // namespace scenarios
