#pragma once

#include "animals/AnimalRow.h"
#include "dice/Dice.h"

namespace mirabolt {

// Sets Attack, Flee and Speed for the row's Behaviour (attack, flee and speed rolled in that order,
// only where the entry is not a code), clamps rolled values to 0..9 and writes Characteristics.
void FillCharacteristics(AnimalRow& row, Dice& dice);

} // namespace mirabolt
