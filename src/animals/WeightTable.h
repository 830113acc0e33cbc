#pragma once

#include "dice/Dice.h"
#include "encounter/AnimalRow.h"

namespace mirabolt {

// Rolls the weight value (modifier + 1..19, clamped to 1..19), then the two hits rolls, and sets
// Weight, HitsFirst, HitsSecond and WoundModifier. Returns the weight value.
int FillWeightAndHits(AnimalRow& row, int weightModifier, Dice& dice);

} // namespace mirabolt
