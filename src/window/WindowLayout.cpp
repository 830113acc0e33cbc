/*
 * Holds the main window's control table and hands it out as a span, copying nothing. Each row
 * gives a control's name, kind, caption, position and size in twips from the window's inside
 * top-left, whether it starts enabled, and its tab index. The rows are grouped by area: picture,
 * encounter list and instructions, the five check box groups with their labels, the buttons and
 * the credit lines. There are 56 rows with tab indexes 0 to 55, one each, so tab order differs
 * from row order. Because the array lives at namespace scope, the span stays valid for the whole
 * run.
 */
#include "window/WindowLayout.h"

#include <array>

namespace mirabolt {
namespace {

using enum ControlKind;

// 255 twips make 17 logical pixels through TwipsToPixels (255 / 15). Sizes go the same way: New
// Encounter's 1350 gives 90 pixels against 1335's 89, which is the one pixel the button comment
// speaks of. Check boxes in a column step 240 twips, or 16 pixels.
constexpr int Row = 255; // the height of every label, check box and button

// clang-format off
const std::array Controls{
    // name        kind         caption                 left  top   width height enabled tab
    ControlLayout{"Picture1", Picture, nullptr, 120, 120, 7575, 4815, true, 55},

    ControlLayout{"Label1", Label, "Encounter", 120, 120, 1335, Row, false, 11},
    ControlLayout{"List1", List, nullptr, 120, 360, 1335, 1035, false, 0},
    ControlLayout{"Label2", Label, "Instructions", 1680, 120, 6015, Row, true, 25},
    ControlLayout{"Text1", TextBox, nullptr, 1680, 360, 6015, 1095, true, 24},

    ControlLayout{"Label3", GroupLabel, "Characters", 120, 1680, 1335, Row, false, 26},
    ControlLayout{"Check1", CheckBox, nullptr, 120, 1920, 735, Row, false, 6},
    ControlLayout{"Check2", CheckBox, nullptr, 120, 2160, 855, Row, false, 7},
    ControlLayout{"Check3", CheckBox, nullptr, 120, 2400, 1095, Row, false, 8},
    ControlLayout{"Check4", CheckBox, nullptr, 120, 2640, 855, Row, false, 9},
    ControlLayout{"Check5", CheckBox, nullptr, 120, 2880, 855, Row, false, 10},
    ControlLayout{"Label4", GroupLabel, "Skills", 120, 3360, 1335, Row, false, 27},
    ControlLayout{"Check6", CheckBox, nullptr, 120, 3600, 975, Row, false, 12},
    ControlLayout{"Check7", CheckBox, nullptr, 120, 3840, 1215, Row, false, 13},
    ControlLayout{"Label5", GroupLabel, "Terms 5+", 1680, 1680, 1335, Row, false, 28},
    ControlLayout{"Check8", CheckBox, nullptr, 1680, 1920, 735, Row, false, 14},
    ControlLayout{"Check9", CheckBox, nullptr, 1680, 2160, 975, Row, false, 15},
    ControlLayout{"Check10", CheckBox, nullptr, 1680, 2400, 735, Row, false, 16},
    ControlLayout{"Check11", CheckBox, nullptr, 1680, 2640, 855, Row, false, 17},
    ControlLayout{"Label6", GroupLabel, "UWP", 1680, 3120, 1335, Row, false, 29},
    ControlLayout{"Check12", CheckBox, nullptr, 1680, 3360, 975, Row, false, 18},
    ControlLayout{"Check13", CheckBox, nullptr, 1680, 3600, 1215, Row, false, 19},
    ControlLayout{"Check14", CheckBox, nullptr, 1680, 3840, 975, Row, false, 20},
    ControlLayout{"Check15", CheckBox, nullptr, 1680, 4080, 1455, Row, false, 21},
    ControlLayout{"Check16", CheckBox, nullptr, 1680, 4320, 1455, Row, false, 22},
    ControlLayout{"Check17", CheckBox, nullptr, 1680, 4560, 1575, Row, false, 23},

    ControlLayout{"Label7", GroupLabel, "Terrain Types", 3240, 1680, 4455, Row, false, 52},
    ControlLayout{"Check18", CheckBox, nullptr, 3240, 1920, 2175, Row, false, 30},
    ControlLayout{"Check19", CheckBox, nullptr, 3240, 2160, 1695, Row, false, 31},
    ControlLayout{"Check20", CheckBox, nullptr, 3240, 2400, 1935, Row, false, 32},
    ControlLayout{"Check21", CheckBox, nullptr, 3240, 2640, 1395, Row, false, 33},
    ControlLayout{"Check22", CheckBox, nullptr, 3240, 2880, 2175, Row, false, 34},
    ControlLayout{"Check23", CheckBox, nullptr, 3240, 3120, 1695, Row, false, 35},
    ControlLayout{"Check24", CheckBox, nullptr, 3240, 3360, 1455, Row, false, 36},
    ControlLayout{"Check25", CheckBox, nullptr, 3240, 3600, 1935, Row, false, 37},
    ControlLayout{"Check26", CheckBox, nullptr, 3240, 3840, 1455, Row, false, 38},
    ControlLayout{"Check27", CheckBox, nullptr, 3240, 4080, 1455, Row, false, 39},
    ControlLayout{"Check28", CheckBox, nullptr, 3240, 4320, 1695, Row, false, 40},
    ControlLayout{"Check29", CheckBox, nullptr, 5520, 1920, 1575, Row, false, 41},
    ControlLayout{"Check30", CheckBox, nullptr, 5520, 2160, 1575, Row, false, 42},
    ControlLayout{"Check31", CheckBox, nullptr, 5520, 2400, 1935, Row, false, 43},
    ControlLayout{"Check32", CheckBox, nullptr, 5520, 2640, 1935, Row, false, 44},
    ControlLayout{"Check33", CheckBox, nullptr, 5520, 2880, 1935, Row, false, 45},
    ControlLayout{"Check34", CheckBox, nullptr, 5520, 3120, 1455, Row, false, 46},
    ControlLayout{"Check35", CheckBox, nullptr, 5520, 3360, 1815, Row, false, 47},
    ControlLayout{"Check36", CheckBox, nullptr, 5520, 3600, 2055, Row, false, 48},
    ControlLayout{"Check37", CheckBox, nullptr, 5520, 3840, 2055, Row, false, 49},
    ControlLayout{"Check38", CheckBox, nullptr, 5520, 4080, 2055, Row, false, 50},
    ControlLayout{"Check39", CheckBox, nullptr, 5520, 4320, 1335, Row, false, 51},

    // New Encounter is one pixel wider than the other four buttons.
    ControlLayout{"Command1", Button, "New Encounter", 120, 5040, 1350, Row, true, 1},
    ControlLayout{"Command2", Button, "View Encounter", 1680, 5040, 1335, Row, false, 2},
    ControlLayout{"Command3", Button, "Save Encounter", 3240, 5040, 1335, Row, false, 3},
    ControlLayout{"Command4", Button, "Print Encounter", 4800, 5040, 1335, Row, false, 4},
    ControlLayout{"Command5", Button, "Quit", 6360, 5040, 1335, Row, true, 5},

    ControlLayout{"Label8", CreditLabel, "Written by the Quorvane Mirabolt team", 120, 5520, 3375, Row, true, 53},
    ControlLayout{"Label9", CreditLabel, "Comments and corrections welcome", 3840, 5520, 3855, Row, true, 54},
};
// clang-format on

} // namespace

// std::array converts to the span directly. Callers that need tab order must sort by tabIndex
// themselves, since the rows come in table order, where List1 (tab 0) is third and Picture1 (tab
// 55) is first.
std::span<const ControlLayout> WindowControls() {
    return Controls;
}

} // namespace mirabolt
