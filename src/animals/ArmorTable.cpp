/*
 * Rolls an armour value of 1..20 and sets the row's printed armour from a fixed table whose texts
 * are padded to eight characters.
 */
#include "animals/ArmorTable.h"

#include "animals/RollTables.h"

#include <array>
#include <string_view>

namespace mirabolt {
namespace {

struct ArmorEntry {
    ValueSet Values;
    std::string_view Armor;
};

// clang-format off
constexpr std::array<ArmorEntry, 9> Armors{{
    {Values(1, 2, 3, 5, 6, 7, 8, 9, 11, 12), "None    "},
    {Values(4, 10, 14),                      "2       "},
    {Values(13),                             "3       "},
    {Values(15),                             "1 Rigid "},
    {Values(16),                             "1       "},
    {Values(17),                             "2 Rigid "},
    {Values(18),                             "4       "},
    {Values(19),                             "3 Rigid "},
    {Values(20),                             "4 Rigid "},
}};
// clang-format on

static_assert(CoversEachOnce<ArmorEntry>(Armors, 1, 20));
// The static_assert above makes every value from 1 to 20 lead to exactly one entry, so the
// unchecked lookup below always finds one.
constexpr ValueIndex<ArmorEntry, 1, 20> ArmorByValue{Armors};

} // namespace

int FillArmor(AnimalRow& row, Dice& dice) {
    const int value = dice.RollRange(1, 20);
    // For example, a roll of 17 gives "2 Rigid " and a roll of 7 gives "None    ".
    row.Armor = ArmorByValue[value].Armor;
    return value;
}

} // namespace mirabolt
