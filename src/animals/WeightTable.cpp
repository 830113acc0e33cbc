/*
 * Turns a modified weight roll into a weight text, two hits rolls and the wound modifier that
 * FillWounds later applies to the weapon's damage. The lookup goes through a value index built
 * from the table at compile time.
 */
#include "animals/WeightTable.h"

#include "animals/RollTables.h"

#include <array>
#include <string_view>

namespace mirabolt {
namespace {

// One entry per weight value, 1 to 19. The smallest animal has no second hits roll: it is printed as
// 0.
struct WeightEntry {
    ValueSet Values;
    std::string_view Weight;
    DieRoll HitsFirst;
    DieRoll HitsSecond;
    // Read by FillWounds: a sign or 'x' first, then one digit; "0" leaves the damage as it is.
    std::string_view WoundModifier;
};

// "25kg" really has no trailing spaces; it is short enough to keep the column either way.
// clang-format off
constexpr std::array<WeightEntry, 19> Weights{{
    {Values(1),  "1kg    ", DiceRoll(1),  NoRoll,      "-2D"},
    {Values(2),  "3kg    ", DiceRoll(1),  DiceRoll(1), "-2D"},
    {Values(3),  "6kg    ", DiceRoll(1),  DiceRoll(2), "-1D"},
    {Values(4),  "12kg   ", DiceRoll(2),  DiceRoll(2), "0"},
    {Values(5),  "25kg",    DiceRoll(3),  DiceRoll(2), "0"},
    {Values(6),  "50kg   ", DiceRoll(4),  DiceRoll(2), "0"},
    {Values(7),  "100kg  ", DiceRoll(5),  DiceRoll(2), "0"},
    {Values(8),  "200kg  ", DiceRoll(5),  DiceRoll(3), "+1D"},
    {Values(9),  "400kg  ", DiceRoll(6),  DiceRoll(3), "+2D"},
    {Values(10), "800kg  ", DiceRoll(7),  DiceRoll(3), "+3D"},
    {Values(11), "1600kg ", DiceRoll(8),  DiceRoll(3), "+4D"},
    {Values(12), "3200kg ", DiceRoll(8),  DiceRoll(4), "+5D"},
    {Values(13), "6000kg ", DiceRoll(9),  DiceRoll(4), "x2"},
    {Values(14), "12000kg", DiceRoll(10), DiceRoll(5), "x2"},
    {Values(15), "24000kg", DiceRoll(12), DiceRoll(6), "x3"},
    {Values(16), "30000kg", DiceRoll(14), DiceRoll(7), "x4"},
    {Values(17), "36000kg", DiceRoll(15), DiceRoll(7), "x4"},
    {Values(18), "40000kg", DiceRoll(16), DiceRoll(8), "x5"},
    {Values(19), "44000kg", DiceRoll(17), DiceRoll(9), "x6"},
}};
// clang-format on

static_assert(CoversEachOnce<WeightEntry>(Weights, 1, 19));
constexpr ValueIndex<WeightEntry, 1, 19> WeightByValue{Weights};

} // namespace

int FillWeightAndHits(AnimalRow& row, int weightModifier, Dice& dice) {
    // The modifier can push the sum out of the table, and Clamp pulls it back to the end entries:
    // -4 with a roll of 2 gives -2 and takes entry 1, +4 with a roll of 18 gives 22 and takes
    // entry 19.
    const int value = Clamp(weightModifier + dice.RollRange(1, 19), 1, 19);
    const WeightEntry& entry = WeightByValue[value];
    row.Weight = entry.Weight;
    // HitsFirst is rolled before HitsSecond, so the two rolls always draw from the dice in that
    // order.
    row.HitsFirst = entry.HitsFirst.Roll(dice);
    // Only the 1kg entry has NoRoll; there Rolls() is false, nothing is drawn and HitsSecond is 0.
    row.HitsSecond = entry.HitsSecond.Rolls() ? entry.HitsSecond.Roll(dice) : 0;
    // Must be set here for FillWounds to have a modifier to apply afterwards.
    row.WoundModifier = entry.WoundModifier;
    return value;
}

} // namespace mirabolt
