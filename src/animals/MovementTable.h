#pragma once

#include "dice/Dice.h"
#include "encounter/AnimalRow.h"
#include "encounter/ModifierPanel.h"

#include <string_view>

namespace mirabolt {

// The terrains that share one movement table.
enum class MovementGroup { Beach, Marsh, River, Swamp, Water, Land };

MovementGroup MovementGroupOf(std::string_view terrainKey);

// The sum of the ticked world boxes' amounts; the same for every row of the encounter.
int WorldModifier(const ModifierPanel& panel);

struct MovementResult {
    int Value;          // the movement value looked up, 2 .. 12
    int WeightModifier; // the movement's own weight modifier, 0 when it has none
};

// Rolls the movement value (world modifier + 1..12, clamped to 2..12) and, for a value the group's
// table lists, sets Movement. An unlisted value leaves Movement as it is: blank at the start of every
// table.
MovementResult FillMovement(AnimalRow& row, MovementGroup group, int worldModifier, Dice& dice);

} // namespace mirabolt
