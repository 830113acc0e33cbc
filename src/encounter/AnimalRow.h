#pragma once

#include <string_view>

namespace mirabolt {

// Twelve spaces: the movement of a row that neither swims, flies nor is amphibious.
inline constexpr std::string_view BlankMovement = "            ";

// One row of an animal table, refilled for every table. A row holds what was rolled: the fixed texts
// as views of the tables' own texts (exactly as printed, trailing spaces included, because the
// table's columns depend on their lengths), and the rolled numbers. The texts made of numbers (the
// label's count, hits, wounds and characteristics) are written only when the row's line is appended
// to the encounter's text, so that filling and printing a row copies each text once and allocates
// nothing.
struct AnimalRow {
    int Die = 0;
    std::string_view Type;
    std::string_view Behaviour;
    // The label is printed as Count, for an entry that rolls one, followed by LabelText; a single
    // animal's LabelText holds its "1" and Count stays 0.
    int Count = 0;
    std::string_view LabelText;
    std::string_view Movement = BlankMovement;
    std::string_view Weight;
    // Printed as HitsFirst "/" HitsSecond; the smallest animal has no second roll and shows 0.
    int HitsFirst = 0;
    int HitsSecond = 0;
    std::string_view WoundModifier;
    int WoundValue = 0; // the damage, then the wounds once the modifier is applied
    std::string_view Weapon;
    std::string_view Armor;
    // 0 .. 9 when rolled; a fixed code (20, 21 or 22), printed as letters, when not.
    int Attack = 0;
    int Flee = 0;
    int Speed = 0;

    bool operator==(const AnimalRow&) const = default;
};

// How many animals the row has: its rolled count, or one for a single animal.
constexpr int AnimalCount(const AnimalRow& row) {
    return row.Count > 0 ? row.Count : 1;
}

// A field's text without the spaces that align the table's next column.
constexpr std::string_view Unpadded(std::string_view field) {
    const std::size_t end = field.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : field.substr(0, end + 1);
}

} // namespace mirabolt
