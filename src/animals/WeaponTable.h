#pragma once

#include "dice/Dice.h"
#include "encounter/AnimalRow.h"

namespace mirabolt {

// Rolls the weapon (1..20) and its damage, setting Weapon and WoundValue. Returns the weapon value.
int FillWeapon(AnimalRow& row, Dice& dice);

// Applies the row's WoundModifier to WoundValue ("-nD" and "+nD" roll nD, "xn" multiplies, "0"
// leaves it) and keeps it at 0 or above: the wounds the row prints.
void FillWounds(AnimalRow& row, Dice& dice);

} // namespace mirabolt
