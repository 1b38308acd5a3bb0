// The selection controls and price labels of a configuration window, as typed handles. The
// builder makes each control from a row of the layout tables, which names the member that
// receives it; the sections take their controls from here, so a control named wrongly does not
// compile. A window that has no row for a member leaves it null. The comments give the controls'
// object names.
#pragma once

class QLabel;

namespace platform {
class DropDown;
class SpinEdit;
} // namespace platform

namespace windows {

struct WindowControls {
    // The compressors.
    platform::DropDown* compressorPower = nullptr;      // MEKcom1
    platform::SpinEdit* compressorCount = nullptr;      // IKse1
    platform::DropDown* starterType = nullptr;          // RRKcom1
    platform::DropDown* compressorProtection = nullptr; // RZKcom1
    platform::DropDown* lpControl = nullptr;            // SKLPcom1
    // The condenser fans.
    platform::DropDown* condenserFanPower = nullptr;   // MEWScom
    platform::SpinEdit* condenserFanCount = nullptr;   // IWed
    platform::DropDown* condenserFanControl = nullptr; // SWScom
    // The evaporator side: the fans of an air-handling unit or a cold store, a chiller's pumps.
    platform::DropDown* ahuSwitch = nullptr;          // centrala_com
    platform::SpinEdit* evaporatorCount = nullptr;    // IP_se
    platform::DropDown* evaporatorFanPower = nullptr; // MEWC_com
    platform::SpinEdit* evaporatorFanCount = nullptr; // IWCK_se
    platform::DropDown* pumpPower = nullptr;          // MEPP_com
    platform::SpinEdit* pumpCount = nullptr;          // IPP_se
    platform::DropDown* controller = nullptr;         // SC_com
    // Heating or defrost.
    platform::DropDown* heatingType = nullptr;     // RGT_com
    platform::DropDown* heaterPower = nullptr;     // MEG_com
    platform::SpinEdit* heaterCount = nullptr;     // IG_se
    platform::DropDown* heaterSwitching = nullptr; // RZG_com

    // The price panel.
    QLabel* cabinetPrice = nullptr;              // CSZ_lab1
    QLabel* compressorStartersPrice = nullptr;   // CRK_lab1
    QLabel* compressorProtectionPrice = nullptr; // CZK_lab1
    QLabel* lpControlPrice = nullptr;            // CSKLP_lab1
    QLabel* condenserContactorsPrice = nullptr;  // cen_sty_lab
    QLabel* condenserProtectionPrice = nullptr;  // cen_zab_lab
    QLabel* condenserFanControlPrice = nullptr;  // cen_ste_lab
    QLabel* evaporatorContactorsPrice = nullptr; // cen_sty_lab2
    QLabel* evaporatorProtectionPrice = nullptr; // cen_zab_lab2
    QLabel* controllerPrice = nullptr;           // cen_ste_lab2
    QLabel* heatingPrice = nullptr;              // cen_gt_lab
    QLabel* heaterProtectionPrice = nullptr;     // cen_zab_lab3
    QLabel* heaterSwitchingPrice = nullptr;      // cen_zg_lab
    QLabel* totalPrice = nullptr;                // suma_lab
};

} // namespace windows
