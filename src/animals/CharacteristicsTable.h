#pragma once

#include "animals/RollTables.h"
#include "dice/Dice.h"
#include "encounter/AnimalRow.h"

#include <cstddef>

namespace mirabolt {

// Sets Attack, Flee and Speed for the row's Behaviour (attack, flee and speed rolled in that order,
// only where the entry is not a code) and clamps rolled values to 0..9.
void FillCharacteristics(AnimalRow& row, Dice& dice);

// The most characters WriteCharacteristics writes: three letters, three numbers and two pairs of
// spaces (a code's letters take no more room than a letter, a number and two spaces).
inline constexpr std::size_t CharacteristicsRoom = 3 + 3 * NumberRoom + 4;

// Writes the characteristics as printed at out ("A5  F2  S3", a code's letters in place of its
// number) and returns the end.
char* WriteCharacteristics(char* out, const AnimalRow& row);

} // namespace mirabolt
