#include "animals/MovementTable.h"

#include "animals/RollTables.h"

#include <array>

namespace mirabolt {
namespace {

using enum MovementGroup;

struct GroupMember {
    std::string_view key;
    MovementGroup group;
};

// Every terrain not listed here moves as land.
constexpr std::array<GroupMember, 8> GroupMembers{{
    {"BEACH", Beach},
    {"MARSH", Marsh},
    {"RIVER", River},
    {"SWAMP", Swamp},
    {"BOTTOM", Water},
    {"DEPTHS", Water},
    {"SHALLOWS", Water},
    {"SURFACE", Water},
}};

struct WorldAmount {
    Box box;
    int amount;
};

constexpr std::array<WorldAmount, 5> WorldAmounts{{
    {Box::Size9Plus, -1},
    {Box::Size4Or5, +1},
    {Box::Size3Minus, +2},
    {Box::Atmosphere8Plus, +2},
    {Box::Atmosphere5Minus, -1},
}};

struct MovementEntry {
    MovementGroup group;
    ValueSet values;
    std::string_view movement;
    int weightModifier;
};

// Value 2 of the shore and wetland groups has two candidate entries; the swimmer is taken, with the
// swimmer's weight modifier. Water value 6 is an amphibian without a weight modifier of its own.
// clang-format off
constexpr std::array<MovementEntry, 27> Movements{{
    {Beach, Values(2),       "Swimmer   ", +1},
    {Beach, Values(3),       "Amphibian ", +2},
    {Beach, Values(11),      "Flyer     ", -6},
    {Beach, Values(12),      "Flyer     ", -5},
    {Marsh, Values(2),       "Swimmer   ", -6},
    {Marsh, Values(3),       "Amphibian ", +1},
    {Marsh, Values(11),      "Flyer     ", -6},
    {Marsh, Values(12),      "Flyer     ", -5},
    {River, Values(2),       "Swimmer   ", +1},
    {River, Values(11),      "Flyer     ", -6},
    {River, Values(12),      "Flyer     ", -5},
    {Swamp, Values(2),       "Swimmer   ", -3},
    {Swamp, Values(3),       "Amphibian ", +1},
    {Swamp, Values(11),      "Flyer     ", -6},
    {Swamp, Values(12),      "Flyer     ", -5},
    {Water, Values(2, 3, 4), "Swimmer   ", +2},
    {Water, Values(5),       "Amphibian ", +2},
    {Water, Values(6),       "Amphibian ",  0},
    {Water, Values(7),       "Swimmer   ", +1},
    {Water, Values(8),       "Swimmer   ", -1},
    {Water, Values(9),       "Triphibian", -7},
    {Water, Values(10),      "Triphibian", -6},
    {Water, Values(11),      "Flyer     ", -6},
    {Water, Values(12),      "Flyer     ", -5},
    {Land,  Values(10),      "Flyer     ", -6},
    {Land,  Values(11),      "Flyer     ", -5},
    {Land,  Values(12),      "Flyer     ", -3},
}};
// clang-format on

} // namespace

MovementGroup MovementGroupOf(std::string_view terrainKey) {
    for (const GroupMember& member : GroupMembers) {
        if (member.key == terrainKey) {
            return member.group;
        }
    }
    return Land;
}

int WorldModifier(const ModifierPanel& panel) {
    int modifier = 0;
    for (const WorldAmount& world : WorldAmounts) {
        if (panel.IsTicked(world.box)) {
            modifier += world.amount;
        }
    }
    return modifier;
}

MovementResult FillMovement(AnimalRow& row, MovementGroup group, int worldModifier, Dice& dice) {
    const int value = Clamp(worldModifier + dice.RollRange(1, 12), 2, 12);
    for (const MovementEntry& entry : Movements) {
        if (entry.group == group && entry.values.Contains(value)) {
            row.Movement.assign(entry.movement);
            return {value, entry.weightModifier};
        }
    }
    return {value, 0};
}

} // namespace mirabolt
