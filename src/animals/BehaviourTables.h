#pragma once

#include "animals/CharacteristicsTable.h"
#include "animals/RollTables.h"
#include "dice/Dice.h"
#include "encounter/AnimalRow.h"

#include <string_view>

namespace mirabolt {

// One entry of a type's behaviour table. A single animal has a fixed label; a group's label is the
// count roll followed by the plural text.
struct BehaviourEntry {
    ValueSet Values;
    DieRoll Count;
    std::string_view LabelText;
    Behaviour Kind;
};

// What the behaviour roll gave: the value looked up and the behaviour found.
struct BehaviourRoll {
    int Value;
    Behaviour Kind;
};

// Sets Type from the die (1 .. 6), then rolls the behaviour value (TypeDM + 2D, clamped to 0..13) and
// sets Behaviour and the label (Count and LabelText) from the type's table.
BehaviourRoll FillBehaviour(AnimalRow& row, int die, int typeDM, Dice& dice);

} // namespace mirabolt
