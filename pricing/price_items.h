// The items of the windows' lists that a price list prices, in the windows' order: the one place
// their texts are written, so that the windows show them and a price list file is keyed by them.
#pragma once

#include <array>

namespace pricing {

// MEKcom1; the odd spaces are the items' own.
inline constexpr std::array<const char*, 13> compressorPowerItems{
    "4,0 kW 8 A", "5,5 kW 12  A", "7,5 kW 15,5 A ", "11 kW 22,5 A", "15 kW 30 A ", "18,5 kW 36 A", "22 kW 43 A ",
    "30 kW 58 A", "37 kW 72 A",   "45 kW 85 A",     "55 kW 104 A",  "75 kW 142 A", "90 kW 185 A"};
// RRKcom1
inline constexpr std::array<const char*, 3> starterItems{"Bezpośredni", "Rozruch/Praca", "Softstart"};
// RZKcom1
inline constexpr std::array<const char*, 5> compressorProtectionItems{
    "Wewnętrzne w kompresorze", "Termiczne zab. kompresora", "El.przekaźnik przeciążeniowy",
    "Termistorowe zab. kompresora", "Wyłącznik silnikowy"};
// SKLPcom1
inline constexpr std::array<const char*, 2> lpControlItems{"Prestostat LP", "Sterownik IRDR"};
// MEWScom, MEWC_com, MEPP_com
inline constexpr std::array<const char*, 6> motorPowerItems{"3kW", "4kW", "5,5kW", "7,5 kW", "11 kW", "15 kW"};
// SWScom
inline constexpr std::array<const char*, 3> condenserFanControlItems{"Prestostat", "Sterownik IRDR", "Falownik FCM"};
// SC_com of each window
inline constexpr std::array<const char*, 4> ahuControllerItems{"pCO", "IRDR", "IR", "mAC"};
inline constexpr std::array<const char*, 4> coldStoreControllerItems{"pCO", "IRDR", "IR", "MASTERCEL"};
inline constexpr std::array<const char*, 2> chillerControllerItems{"pCO", "Mchiller"};
// MEG_com
inline constexpr std::array<const char*, 9> heaterPowerItems{"3kW",   "4kW",   "5,5kW", "7,5 kW", "11 kW",
                                                             "15 kW", "18 kW", "22kW",  "30kW"};
// RZG_com
inline constexpr std::array<const char*, 2> heaterSwitchingItems{"Stycznik", "Pulser"};

// The compressor counts that have a cabinet count factor, 1 to 4.
inline constexpr int cabinetCountFactorCount = 4;

} // namespace pricing
