#pragma once

#include "dice/Dice.h"
#include "encounter/AnimalRow.h"

namespace mirabolt {

// Rolls the armour (1..20) and sets Armor. Returns the armour value.
int FillArmor(AnimalRow& row, Dice& dice);

} // namespace mirabolt
