/*
 * Maps a weapon roll of 1 to 20 to a printed weapon text and a damage roll, then adjusts that
 * damage by a wound modifier. FillWounds reads WoundValue as FillWeapon left it and WoundModifier
 * as FillWeightAndHits set it, so both must run before it.
 */
#include "animals/WeaponTable.h"

#include "animals/RollTables.h"

#include <array>
#include <string_view>

namespace mirabolt {
namespace {

struct WeaponEntry {
    ValueSet Values;
    std::string_view Weapon;
    DieRoll Damage;
};

// The texts are 14 or 15 characters; either keeps the armour column.
// clang-format off
constexpr std::array<WeaponEntry, 12> Weapons{{
    {Values(1, 3, 4),     "Hooves        ",  DiceRoll(2)},
    {Values(2, 5),        "Horns         ",  DiceRoll(2)},
    {Values(6, 11),       "Thrasher      ",  DiceRoll(2)},
    {Values(7, 9, 10, 12), "Claws         ", DiceRoll(2)},
    {Values(8),           "Teeth          ", DiceRoll(2)},
    {Values(13, 15),      "Claws         ",  RangeRoll(3, 14)},
    {Values(14),          "Stinger        ", DiceRoll(3)},
    {Values(16),          "Teeth          ", RangeRoll(3, 14)},
    {Values(17),          "As Dagger      ", DiceRoll(1)},
    {Values(18),          "As Spear       ", DiceRoll(2)},
    {Values(19),          "As Broadsword ",  DiceRoll(2)},
    {Values(20),          "As Body Pistol",  DiceRoll(2)},
}};
// clang-format on

static_assert(CoversEachOnce<WeaponEntry>(Weapons, 1, 20));
// Built from Weapons for the values 1 to 20 and indexed by the rolled value; the static_assert
// above is checked at compile time on the same table.
constexpr ValueIndex<WeaponEntry, 1, 20> WeaponByValue{Weapons};

} // namespace

int FillWeapon(AnimalRow& row, Dice& dice) {
    const int value = dice.RollRange(1, 20);
    // RollRange(1, 20) gives exactly the value range the index was built for.
    const WeaponEntry& entry = WeaponByValue[value];
    row.Weapon = entry.Weapon;
    // Damage is rolled with the same dice, so it draws after the weapon value.
    row.WoundValue = entry.Damage.Roll(dice);
    return value;
}

void FillWounds(AnimalRow& row, Dice& dice) {
    const std::string_view modifier = row.WoundModifier;
    // n is the single digit after the first character: "-2D" and "x2" give 2; "0" is one character
    // long, so n is 0.
    const int n = modifier.size() >= 2 ? modifier[1] - '0' : 0;
    // An empty modifier is read as '0' and falls to the default, leaving WoundValue unchanged.
    switch (modifier.empty() ? '0' : modifier.front()) {
    case '-':
        row.WoundValue -= dice.RollDice(n);
        break;
    case '+':
        row.WoundValue += dice.RollDice(n);
        break;
    case 'x':
        row.WoundValue *= n;
        break;
    default:
        break;
    }
    // A "-nD" roll can exceed the damage, e.g. 4 minus a roll of 7 gives -3, which is held at 0.
    if (row.WoundValue < 0) {
        row.WoundValue = 0;
    }
}

} // namespace mirabolt
