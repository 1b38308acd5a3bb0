// The layout of a configuration window as plain data: the selection rows, separating
// lines, price panel rows and texts that differ between the three plant windows.
#pragma once

#include <QSize>

#include <cstdint>
#include <optional>
#include <vector>

namespace windows {

enum class ControlKind { EditableDropDown, PickOnlyDropDown, SpinBox, FixedCaption };

// Positions of the items "TAK" and "NIE" of the AHU switch, centrala_com.
enum AhuSwitchPosition : std::uint8_t { ahuSwitchOn = 0, ahuSwitchOff = 1 };

// One row of the left-hand column: a caption and the control beside it.
struct SelectionRow {
    int captionTop;
    const char* caption;
    ControlKind kind;
    const char* control; // object name, or the fixed text for FixedCaption
    int top;
    int left;
    int width;
    std::vector<const char*> items = {}; // drop-down items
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
    const char* label;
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
