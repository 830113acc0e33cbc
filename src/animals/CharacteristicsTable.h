#pragma once

#include "animals/RollTables.h"
#include "dice/Dice.h"
#include "encounter/AnimalRow.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace mirabolt {

// The fifteen behaviours an animal can have, in the order of the characteristics table.
enum class Behaviour : std::uint8_t {
    Filter,
    Intermittent,
    Grazer,
    Gatherer,
    Hunter,
    Eater,
    Pouncer,
    Chaser,
    Trapper,
    Siren,
    Killer,
    Hijacker,
    Intimidator,
    CarrionEater,
    Reducer,
};

inline constexpr int BehaviourCount = 15;

// The behaviour's name as a row keeps it, e.g. "Carrion-Eater".
std::string_view BehaviourName(Behaviour behaviour);

// The letters a fixed code is printed as ("PS", "SP", "MR"), or empty for a rolled value (0 .. 9).
std::string_view AttackCode(int attack);
std::string_view FleeCode(int flee);

// Sets Attack, Flee and Speed for the behaviour (attack, flee and speed rolled in that order, only
// where the entry is not a code) and clamps rolled values to 0..9.
void FillCharacteristics(AnimalRow& row, Behaviour behaviour, Dice& dice);

// The most characters WriteCharacteristics writes: three letters, three numbers and two pairs of
// spaces (a code's letters take no more room than a letter, a number and two spaces).
inline constexpr std::size_t CharacteristicsRoom = 3 + 3 * NumberRoom + 4;

// Writes the characteristics as printed at out ("A5  F2  S3", a code's letters in place of its
// number) and returns the end.
char* WriteCharacteristics(char* out, const AnimalRow& row);

} // namespace mirabolt
