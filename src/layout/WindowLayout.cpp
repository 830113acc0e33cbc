/*
 * Holds a fixed table of the main window's 56 controls, each with its kind, number, caption,
 * position, size, starting enabled state, tab index and label alignment. WindowControls hands the
 * table out as a read-only span, and ObjectName names a control by a prefix for its kind plus its
 * number. The tab indices run from 0 to 55 with each used once, so the List (0) comes first and
 * the Picture (55) last.
 */
#include "layout/WindowLayout.h"

#include <array>
#include <string>

namespace mirabolt {
namespace {

using enum ControlKind;
using enum TextAlign;

// Within a column, the rows step down by 240, which is 15 less than Row, so each 255-high control
// overlaps the next by 15. That 15 is also the "one pixel" by which New Encounter (1350) outgrows
// the other buttons (1335). The buttons start 1560 apart, at 120, 1680, 3240, 4800 and 6360, and
// Quit ends at 7695, the right edge of the Picture and of the Instructions label. The Picture
// reaches down to 4935, just above the buttons at 5040.
constexpr int Row = 255; // the height of every label, check box and button

// clang-format off
const std::array Controls{
    // kind, number, caption, left, top, width, height, starts enabled, tab index, alignment of a label
    ControlLayout{Picture, 1, nullptr, 120, 120, 7575, 4815, true, 55},

    ControlLayout{Label, 1, "Encounter", 120, 120, 1335, Row, false, 11, Centre},
    ControlLayout{List, 1, nullptr, 120, 360, 1335, 1035, false, 0},
    ControlLayout{Label, 2, "Instructions", 1680, 120, 6015, Row, true, 25, Centre},
    ControlLayout{TextBox, 1, nullptr, 1680, 360, 6015, 1095, true, 24},

    ControlLayout{GroupLabel, 3, nullptr, 120, 1680, 1335, Row, false, 26, Centre},
    ControlLayout{CheckBox, 1, nullptr, 120, 1920, 735, Row, false, 6},
    ControlLayout{CheckBox, 2, nullptr, 120, 2160, 855, Row, false, 7},
    ControlLayout{CheckBox, 3, nullptr, 120, 2400, 1095, Row, false, 8},
    ControlLayout{CheckBox, 4, nullptr, 120, 2640, 855, Row, false, 9},
    ControlLayout{CheckBox, 5, nullptr, 120, 2880, 855, Row, false, 10},
    ControlLayout{GroupLabel, 4, nullptr, 120, 3360, 1335, Row, false, 27, Centre},
    ControlLayout{CheckBox, 6, nullptr, 120, 3600, 975, Row, false, 12},
    ControlLayout{CheckBox, 7, nullptr, 120, 3840, 1215, Row, false, 13},
    ControlLayout{GroupLabel, 5, nullptr, 1680, 1680, 1335, Row, false, 28, Centre},
    ControlLayout{CheckBox, 8, nullptr, 1680, 1920, 735, Row, false, 14},
    ControlLayout{CheckBox, 9, nullptr, 1680, 2160, 975, Row, false, 15},
    ControlLayout{CheckBox, 10, nullptr, 1680, 2400, 735, Row, false, 16},
    ControlLayout{CheckBox, 11, nullptr, 1680, 2640, 855, Row, false, 17},
    ControlLayout{GroupLabel, 6, nullptr, 1680, 3120, 1335, Row, false, 29, Centre},
    ControlLayout{CheckBox, 12, nullptr, 1680, 3360, 975, Row, false, 18},
    ControlLayout{CheckBox, 13, nullptr, 1680, 3600, 1215, Row, false, 19},
    ControlLayout{CheckBox, 14, nullptr, 1680, 3840, 975, Row, false, 20},
    ControlLayout{CheckBox, 15, nullptr, 1680, 4080, 1455, Row, false, 21},
    ControlLayout{CheckBox, 16, nullptr, 1680, 4320, 1455, Row, false, 22},
    ControlLayout{CheckBox, 17, nullptr, 1680, 4560, 1575, Row, false, 23},

    ControlLayout{GroupLabel, 7, nullptr, 3240, 1680, 4455, Row, false, 52, Centre},
    ControlLayout{CheckBox, 18, nullptr, 3240, 1920, 2175, Row, false, 30},
    ControlLayout{CheckBox, 19, nullptr, 3240, 2160, 1695, Row, false, 31},
    ControlLayout{CheckBox, 20, nullptr, 3240, 2400, 1935, Row, false, 32},
    ControlLayout{CheckBox, 21, nullptr, 3240, 2640, 1395, Row, false, 33},
    ControlLayout{CheckBox, 22, nullptr, 3240, 2880, 2175, Row, false, 34},
    ControlLayout{CheckBox, 23, nullptr, 3240, 3120, 1695, Row, false, 35},
    ControlLayout{CheckBox, 24, nullptr, 3240, 3360, 1455, Row, false, 36},
    ControlLayout{CheckBox, 25, nullptr, 3240, 3600, 1935, Row, false, 37},
    ControlLayout{CheckBox, 26, nullptr, 3240, 3840, 1455, Row, false, 38},
    ControlLayout{CheckBox, 27, nullptr, 3240, 4080, 1455, Row, false, 39},
    ControlLayout{CheckBox, 28, nullptr, 3240, 4320, 1695, Row, false, 40},
    ControlLayout{CheckBox, 29, nullptr, 5520, 1920, 1575, Row, false, 41},
    ControlLayout{CheckBox, 30, nullptr, 5520, 2160, 1575, Row, false, 42},
    ControlLayout{CheckBox, 31, nullptr, 5520, 2400, 1935, Row, false, 43},
    ControlLayout{CheckBox, 32, nullptr, 5520, 2640, 1935, Row, false, 44},
    ControlLayout{CheckBox, 33, nullptr, 5520, 2880, 1935, Row, false, 45},
    ControlLayout{CheckBox, 34, nullptr, 5520, 3120, 1455, Row, false, 46},
    ControlLayout{CheckBox, 35, nullptr, 5520, 3360, 1815, Row, false, 47},
    ControlLayout{CheckBox, 36, nullptr, 5520, 3600, 2055, Row, false, 48},
    ControlLayout{CheckBox, 37, nullptr, 5520, 3840, 2055, Row, false, 49},
    ControlLayout{CheckBox, 38, nullptr, 5520, 4080, 2055, Row, false, 50},
    ControlLayout{CheckBox, 39, nullptr, 5520, 4320, 1335, Row, false, 51},

    // New Encounter is one pixel wider than the other four buttons.
    ControlLayout{Button, 1, "New Encounter", 120, 5040, 1350, Row, true, 1},
    ControlLayout{Button, 2, "View Encounter", 1680, 5040, 1335, Row, false, 2},
    ControlLayout{Button, 3, "Save Encounter", 3240, 5040, 1335, Row, false, 3},
    ControlLayout{Button, 4, "Print Encounter", 4800, 5040, 1335, Row, false, 4},
    ControlLayout{Button, 5, "Quit", 6360, 5040, 1335, Row, true, 5},

    ControlLayout{CreditLabel, 8, "Written by the Quorvane Mirabolt team", 120, 5520, 3375, Row, true, 53},
    ControlLayout{CreditLabel, 9, "Comments and corrections welcome", 3840, 5520, 3855, Row, true, 54, Right},
};
// clang-format on

} // namespace

// Label numbers run from 1 to 9 across plain, group and credit labels, and check boxes run from 1
// to 39, so no two controls in the table share a name.
std::string ObjectName(const ControlLayout& control) {
    const char* prefix = "";
    // The three label kinds share the prefix "Label". A kind not listed here would leave the
    // prefix empty, giving just the number.
    switch (control.Kind) {
    case Picture:
        prefix = "Picture";
        break;
    case Label:
    case GroupLabel:
    case CreditLabel:
        prefix = "Label";
        break;
    case List:
        prefix = "List";
        break;
    case TextBox:
        prefix = "Text";
        break;
    case CheckBox:
        prefix = "Check";
        break;
    case Button:
        prefix = "Command";
        break;
    }
    // For example, CheckBox 12 gives "Check12", Button 5 gives "Command5" and GroupLabel 7 gives
    // "Label7".
    return prefix + std::to_string(control.Number);
}

std::span<const ControlLayout> WindowControls() {
    // The table has static storage, so the span stays valid for the program's whole run.
    return Controls;
}

} // namespace mirabolt
