#pragma once

#include <span>
#include <string>

namespace mirabolt {

// Twips are 1/1440 inch; fifteen make one logical pixel, which Qt scales on dense screens.
constexpr int TwipsToPixels(int twips) {
    return twips / 15;
}

enum class ControlKind { Picture, Label, GroupLabel, List, TextBox, CheckBox, Button, CreditLabel };

// Where a label's caption stands within its width.
enum class TextAlign { Left, Centre, Right };

// One control of the window: its kind and number, which make its object name (Check17, Command1),
// where it stands, how big it is and where it comes in the tab order.
struct ControlLayout {
    ControlKind Kind;
    int Number;
    const char* Caption; // nullptr where the modifier panel gives it: check boxes and group labels
    int Left;            // twips, from the top-left corner of the window's inside
    int Top;
    int Width;
    int Height;
    bool StartsEnabled;
    int TabIndex;
    TextAlign Align = TextAlign::Left; // labels only
};

// The group labels are Label3 .. Label7, one per group in order.
inline constexpr int FirstGroupLabel = 3;

// The object name: the kind's name followed by the number, as tests and assistive tools find it.
std::string ObjectName(const ControlLayout& control);

inline constexpr int FormWidthTwips = 7845;
inline constexpr int FormHeightTwips = 5880;

inline constexpr const char* WindowTitle = "Quorvane Mirabolt (V1)";
// The result box's context menu entries after the standard edit entries, in UTF-8.
inline constexpr const char* CopyEncounterCaption = "Copy Encounter";
inline constexpr const char* CopyAsMarkdownCaption = "Copy as Markdown";
inline constexpr const char* SaveAsPdfCaption = "Save as PDF\u2026";

// Every control of the window, in no particular order. Form1 and the web page build themselves from this
// table, which is why it holds no Qt type.
std::span<const ControlLayout> WindowControls();

} // namespace mirabolt
