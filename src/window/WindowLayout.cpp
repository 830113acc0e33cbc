#include "window/WindowLayout.h"

#include <array>

namespace mirabolt {
namespace {

using enum ControlKind;

constexpr int Row = 255; // the height of every label, check box and button

const std::array Controls{
    // name        kind         caption                 left  top   width height enabled tab
    ControlSpec{"Picture1", Picture, nullptr, 120, 120, 7575, 4815, true, 55},

    ControlSpec{"Label1", Label, "Encounter", 120, 120, 1335, Row, false, 11},
    ControlSpec{"List1", List, nullptr, 120, 360, 1335, 1035, false, 0},
    ControlSpec{"Label2", Label, "Instructions", 1680, 120, 6015, Row, true, 25},
    ControlSpec{"Text1", TextBox, nullptr, 1680, 360, 6015, 1095, true, 24},

    ControlSpec{"Label3", GroupLabel, "Characters", 120, 1680, 1335, Row, false, 26},
    ControlSpec{"Check1", CheckBox, nullptr, 120, 1920, 735, Row, false, 6},
    ControlSpec{"Check2", CheckBox, nullptr, 120, 2160, 855, Row, false, 7},
    ControlSpec{"Check3", CheckBox, nullptr, 120, 2400, 1095, Row, false, 8},
    ControlSpec{"Check4", CheckBox, nullptr, 120, 2640, 855, Row, false, 9},
    ControlSpec{"Check5", CheckBox, nullptr, 120, 2880, 855, Row, false, 10},
    ControlSpec{"Label4", GroupLabel, "Skills", 120, 3360, 1335, Row, false, 27},
    ControlSpec{"Check6", CheckBox, nullptr, 120, 3600, 975, Row, false, 12},
    ControlSpec{"Check7", CheckBox, nullptr, 120, 3840, 1215, Row, false, 13},
    ControlSpec{"Label5", GroupLabel, "Terms 5+", 1680, 1680, 1335, Row, false, 28},
    ControlSpec{"Check8", CheckBox, nullptr, 1680, 1920, 735, Row, false, 14},
    ControlSpec{"Check9", CheckBox, nullptr, 1680, 2160, 975, Row, false, 15},
    ControlSpec{"Check10", CheckBox, nullptr, 1680, 2400, 735, Row, false, 16},
    ControlSpec{"Check11", CheckBox, nullptr, 1680, 2640, 855, Row, false, 17},
    ControlSpec{"Label6", GroupLabel, "UWP", 1680, 3120, 1335, Row, false, 29},
    ControlSpec{"Check12", CheckBox, nullptr, 1680, 3360, 975, Row, false, 18},
    ControlSpec{"Check13", CheckBox, nullptr, 1680, 3600, 1215, Row, false, 19},
    ControlSpec{"Check14", CheckBox, nullptr, 1680, 3840, 975, Row, false, 20},
    ControlSpec{"Check15", CheckBox, nullptr, 1680, 4080, 1455, Row, false, 21},
    ControlSpec{"Check16", CheckBox, nullptr, 1680, 4320, 1455, Row, false, 22},
    ControlSpec{"Check17", CheckBox, nullptr, 1680, 4560, 1575, Row, false, 23},

    ControlSpec{"Label7", GroupLabel, "Terrain Types", 3240, 1680, 4455, Row, false, 52},
    ControlSpec{"Check18", CheckBox, nullptr, 3240, 1920, 2175, Row, false, 30},
    ControlSpec{"Check19", CheckBox, nullptr, 3240, 2160, 1695, Row, false, 31},
    ControlSpec{"Check20", CheckBox, nullptr, 3240, 2400, 1935, Row, false, 32},
    ControlSpec{"Check21", CheckBox, nullptr, 3240, 2640, 1395, Row, false, 33},
    ControlSpec{"Check22", CheckBox, nullptr, 3240, 2880, 2175, Row, false, 34},
    ControlSpec{"Check23", CheckBox, nullptr, 3240, 3120, 1695, Row, false, 35},
    ControlSpec{"Check24", CheckBox, nullptr, 3240, 3360, 1455, Row, false, 36},
    ControlSpec{"Check25", CheckBox, nullptr, 3240, 3600, 1935, Row, false, 37},
    ControlSpec{"Check26", CheckBox, nullptr, 3240, 3840, 1455, Row, false, 38},
    ControlSpec{"Check27", CheckBox, nullptr, 3240, 4080, 1455, Row, false, 39},
    ControlSpec{"Check28", CheckBox, nullptr, 3240, 4320, 1695, Row, false, 40},
    ControlSpec{"Check29", CheckBox, nullptr, 5520, 1920, 1575, Row, false, 41},
    ControlSpec{"Check30", CheckBox, nullptr, 5520, 2160, 1575, Row, false, 42},
    ControlSpec{"Check31", CheckBox, nullptr, 5520, 2400, 1935, Row, false, 43},
    ControlSpec{"Check32", CheckBox, nullptr, 5520, 2640, 1935, Row, false, 44},
    ControlSpec{"Check33", CheckBox, nullptr, 5520, 2880, 1935, Row, false, 45},
    ControlSpec{"Check34", CheckBox, nullptr, 5520, 3120, 1455, Row, false, 46},
    ControlSpec{"Check35", CheckBox, nullptr, 5520, 3360, 1815, Row, false, 47},
    ControlSpec{"Check36", CheckBox, nullptr, 5520, 3600, 2055, Row, false, 48},
    ControlSpec{"Check37", CheckBox, nullptr, 5520, 3840, 2055, Row, false, 49},
    ControlSpec{"Check38", CheckBox, nullptr, 5520, 4080, 2055, Row, false, 50},
    ControlSpec{"Check39", CheckBox, nullptr, 5520, 4320, 1335, Row, false, 51},

    // New Encounter is one pixel wider than the other four buttons.
    ControlSpec{"Command1", Button, "New Encounter", 120, 5040, 1350, Row, true, 1},
    ControlSpec{"Command2", Button, "View Encounter", 1680, 5040, 1335, Row, false, 2},
    ControlSpec{"Command3", Button, "Save Encounter", 3240, 5040, 1335, Row, false, 3},
    ControlSpec{"Command4", Button, "Print Encounter", 4800, 5040, 1335, Row, false, 4},
    ControlSpec{"Command5", Button, "Quit", 6360, 5040, 1335, Row, true, 5},

    ControlSpec{"Label8", CreditLabel, "Written by the Quorvane Mirabolt team", 120, 5520, 3375, Row, true, 53},
    ControlSpec{"Label9", CreditLabel, "Comments and corrections welcome", 3840, 5520, 3855, Row, true, 54},
};

} // namespace

std::span<const ControlSpec> WindowControls() { return Controls; }

} // namespace mirabolt
