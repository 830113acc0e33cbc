#pragma once

#include <initializer_list>
#include <string>

namespace mirabolt {

// Twelve spaces: the movement of a row that neither swims, flies nor is amphibious.
inline constexpr const char* BlankMovement = "            ";

// One row of an animal table, refilled for every table. The texts are stored exactly as printed,
// trailing spaces included, because the table's columns depend on their lengths.
struct AnimalRow {
    int Die = 0;
    std::string Type;
    std::string Behaviour;
    std::string Label;
    std::string Movement = BlankMovement;
    std::string Weight;
    std::string Hits;
    std::string WoundModifier;
    int WoundValue = 0;
    std::string Wounds;
    std::string Weapon;
    std::string Armor;
    int Attack = 0;
    int Flee = 0;
    int Speed = 0;
    std::string Characteristics;

    // Back to a fresh row's values. The texts are cleared rather than replaced, so that they keep
    // their storage and a new encounter allocates nothing for them.
    void Reset() {
        Die = 0;
        for (std::string* text : {&Type, &Behaviour, &Label, &Weight, &Hits, &WoundModifier, &Wounds, &Weapon,
                                  &Armor, &Characteristics}) {
            text->clear();
        }
        Movement.assign(BlankMovement);
        WoundValue = 0;
        Attack = 0;
        Flee = 0;
        Speed = 0;
    }

    bool operator==(const AnimalRow&) const = default;
};

} // namespace mirabolt
