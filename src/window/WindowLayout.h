#pragma once

#include <QString>

#include <span>

namespace mirabolt {

// Twips are 1/1440 inch; fifteen make one logical pixel, which Qt scales on dense screens.
constexpr int TwipsToPixels(int twips) {
    return twips / 15;
}

enum class ControlKind { Picture, Label, GroupLabel, List, TextBox, CheckBox, Button, CreditLabel };

// One control of the window: where it stands, how big it is and where it comes in the tab order.
struct ControlLayout {
    const char* name;
    ControlKind kind;
    const char* caption; // nullptr for check boxes, whose captions come from the modifier panel
    int left;            // twips, from the top-left corner of the window's inside
    int top;
    int width;
    int height;
    bool startsEnabled;
    int tabIndex;
};

inline constexpr int FormWidthTwips = 7845;
inline constexpr int FormHeightTwips = 5880;

inline const QString WindowTitle = QStringLiteral("Quorvane Mirabolt (V1)");
// The result box's context menu entry after the standard edit entries.
inline const QString CopyEncounterCaption = QStringLiteral("Copy Encounter");

// Every control of the window, in no particular order; Form1 builds itself from this table.
std::span<const ControlLayout> WindowControls();

} // namespace mirabolt
