#pragma once

#include "animals/RollTables.h"
#include "dice/Dice.h"
#include "encounter/AnimalRow.h"

#include <string_view>

namespace mirabolt {

// One entry of a type's behaviour table. A single animal has a fixed label; a group's label is the
// count roll followed by the plural text.
struct BehaviourEntry {
    ValueSet values;
    DieRoll count;
    std::string_view text;
    std::string_view behaviour;
};

// Sets Type from row.Die (1 .. 6), then rolls the behaviour value (TypeDM + 2D, clamped to 0..13) and
// sets Behaviour and the label (Count and LabelText) from the type's table. Returns the behaviour
// value.
int FillBehaviour(AnimalRow& row, int typeDM, Dice& dice);

} // namespace mirabolt
