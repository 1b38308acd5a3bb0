// The layout of a configuration window as plain data: the selection rows, separating
// lines, price panel rows and texts that differ between the three plant windows.
#pragma once

#include "windows/window_controls.h"

#include <QSize>

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace windows {

// Where the builder puts the control it makes for a row.
using ListHandle = platform::DropDown* WindowControls::*;
using SpinBoxHandle = platform::SpinEdit* WindowControls::*;
using LabelHandle = QLabel* WindowControls::*;

// A fixed text beside a caption, where the other windows have a control.
struct FixedText {
    const char* text;
};

// Positions of the items "TAK" and "NIE" of the AHU switch, centrala_com.
enum AhuSwitchPosition : std::uint8_t { ahuSwitchOn = 0, ahuSwitchOff = 1 };

// One row of the left-hand column: a caption and the control beside it, a drop-down list or a
// spin box by the kind of its handle.
struct SelectionRow {
    int captionTop;
    const char* caption;
    std::variant<ListHandle, SpinBoxHandle, FixedText> control;
    const char* objectName = nullptr;
    int top;
    int left;
    int width;
    std::vector<const char*> items = {}; // drop-down items
    bool pickOnly = false;               // a drop-down whose field takes no typing
    int maximum = 0;                     // spin box range is 1 .. maximum
    int maxLength = 0;                   // spin box characters; 0 = no limit
    int tabIndex = 0;
    bool enabledAtCreation = true;
    int captionLeft = 16;
};

// A horizontal line drawn as the top or bottom edge of a 9-pixel-high, 377-pixel-wide box.
struct SeparatorLine {
    int top;
    int left;
    bool bottomEdge;
};

// One row of the price panel: a caption at left 416 and a price label at left 648.
struct PriceRow {
    int top;
    const char* caption;
    LabelHandle label;
    const char* objectName;
    const char* toolTip = nullptr;
};

struct TotalLine {
    int top;
    int captionLeft;
    int labelLeft;
};

struct WindowLayout {
    const char* objectName;
    QSize clientSize;
    const char* mailHint;
    const char* helpHint;
    const char* helpMenuText;
    const char* aboutMenuText;
    std::vector<SelectionRow> rows; // the rows below the shared compressor and condenser rows
    std::vector<SeparatorLine> lines;
    std::vector<PriceRow> priceRows; // the rows below the shared compressor rows
    int pricePanelHeight;
    TotalLine total;
    // heating_type of "Elektryczne" in the window's heating type list; none without heating.
    std::optional<std::uint8_t> electricHeatingCode = std::nullopt;
};

// Rows, price rows and texts shared by all three windows.
const std::vector<SelectionRow>& sharedSelectionRows();
const std::vector<PriceRow>& sharedPriceRows();

const WindowLayout& airHandlingUnitLayout();
const WindowLayout& coldStoreLayout();
const WindowLayout& chillerLayout();

} // namespace windows
