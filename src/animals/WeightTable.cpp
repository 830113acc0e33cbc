#include "animals/WeightTable.h"

#include "animals/RollTables.h"

#include <array>
#include <string_view>

namespace mirabolt {
namespace {

// One entry per weight value, 1 to 19. The smallest animal has no second hits roll: it is printed as
// 0.
struct WeightEntry {
    std::string_view weight;
    DieRoll hitsFirst;
    DieRoll hitsSecond;
    std::string_view woundModifier;
};

// "25kg" really has no trailing spaces; it is short enough to keep the column either way.
// clang-format off
constexpr std::array<WeightEntry, 19> Weights{{
    {"1kg    ", DiceRoll(1),  NoRoll,      "-2D"},
    {"3kg    ", DiceRoll(1),  DiceRoll(1), "-2D"},
    {"6kg    ", DiceRoll(1),  DiceRoll(2), "-1D"},
    {"12kg   ", DiceRoll(2),  DiceRoll(2), "0"},
    {"25kg",    DiceRoll(3),  DiceRoll(2), "0"},
    {"50kg   ", DiceRoll(4),  DiceRoll(2), "0"},
    {"100kg  ", DiceRoll(5),  DiceRoll(2), "0"},
    {"200kg  ", DiceRoll(5),  DiceRoll(3), "+1D"},
    {"400kg  ", DiceRoll(6),  DiceRoll(3), "+2D"},
    {"800kg  ", DiceRoll(7),  DiceRoll(3), "+3D"},
    {"1600kg ", DiceRoll(8),  DiceRoll(3), "+4D"},
    {"3200kg ", DiceRoll(8),  DiceRoll(4), "+5D"},
    {"6000kg ", DiceRoll(9),  DiceRoll(4), "x2"},
    {"12000kg", DiceRoll(10), DiceRoll(5), "x2"},
    {"24000kg", DiceRoll(12), DiceRoll(6), "x3"},
    {"30000kg", DiceRoll(14), DiceRoll(7), "x4"},
    {"36000kg", DiceRoll(15), DiceRoll(7), "x4"},
    {"40000kg", DiceRoll(16), DiceRoll(8), "x5"},
    {"44000kg", DiceRoll(17), DiceRoll(9), "x6"},
}};
// clang-format on

} // namespace

int FillWeightAndHits(AnimalRow& row, int weightModifier, Dice& dice) {
    const int value = Clamp(weightModifier + dice.RollRange(1, 19), 1, 19);
    const WeightEntry& entry = Weights[static_cast<std::size_t>(value - 1)];
    row.Weight = entry.weight;
    row.HitsFirst = entry.hitsFirst.Roll(dice);
    row.HitsSecond = entry.hitsSecond.Rolls() ? entry.hitsSecond.Roll(dice) : 0;
    row.WoundModifier = entry.woundModifier;
    return value;
}

} // namespace mirabolt
