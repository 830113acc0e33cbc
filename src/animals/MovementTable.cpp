/*
 * Decides each row's movement: the terrain key selects one of six movement groups, the ticked
 * world boxes give a modifier, and a roll of 1..12 plus that modifier, clamped to 2..12, is looked
 * up in the group's table. A listed value sets the row's Movement text and yields a weight
 * modifier, which FillAnimalRow adds to the size DM. An unlisted value leaves Movement untouched
 * and yields modifier 0. Only the water table lists every value.
 */
#include "animals/MovementTable.h"

#include "animals/RollTables.h"

#include <array>
#include <cstddef>

namespace mirabolt {
namespace {

using enum MovementGroup;

// Several terrain keys share one group: the four water keys all move by the water table.
struct GroupMember {
    std::string_view Key;
    MovementGroup Group;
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

// One world box and the amount it adds to every movement roll of the encounter.
struct WorldAmount {
    Box WorldBox;
    int Amount;
};

// The amounts of all ticked boxes are summed, e.g. Size3Minus and Atmosphere8Plus together give
// +4.
constexpr std::array<WorldAmount, 5> WorldAmounts{{
    {Box::Size9Plus, -1},
    {Box::Size4Or5, +1},
    {Box::Size3Minus, +2},
    {Box::Atmosphere8Plus, +2},
    {Box::Atmosphere5Minus, -1},
}};

// WeightModifier is added to the terrain's size DM before the weight roll.
struct MovementEntry {
    ValueSet Values;
    std::string_view Movement;
    int WeightModifier;
};

// One table per group; a value a group's table does not list leaves the movement as it is. Value 2
// of the shore and wetland groups has two candidate entries; the swimmer is taken, with the
// swimmer's weight modifier. Water value 6 is an amphibian without a weight modifier of its own.
// clang-format off
constexpr std::array<MovementEntry, 4> BeachMovements{{
    {Values(2),       "Swimmer   ", +1},
    {Values(3),       "Amphibian ", +2},
    {Values(11),      "Flyer     ", -6},
    {Values(12),      "Flyer     ", -5},
}};
constexpr std::array<MovementEntry, 4> MarshMovements{{
    {Values(2),       "Swimmer   ", -6},
    {Values(3),       "Amphibian ", +1},
    {Values(11),      "Flyer     ", -6},
    {Values(12),      "Flyer     ", -5},
}};
constexpr std::array<MovementEntry, 3> RiverMovements{{
    {Values(2),       "Swimmer   ", +1},
    {Values(11),      "Flyer     ", -6},
    {Values(12),      "Flyer     ", -5},
}};
constexpr std::array<MovementEntry, 4> SwampMovements{{
    {Values(2),       "Swimmer   ", -3},
    {Values(3),       "Amphibian ", +1},
    {Values(11),      "Flyer     ", -6},
    {Values(12),      "Flyer     ", -5},
}};
// The only table with an entry for every value 2..12, so a water row always gets a movement text.
constexpr std::array<MovementEntry, 9> WaterMovements{{
    {Values(2, 3, 4), "Swimmer   ", +2},
    {Values(5),       "Amphibian ", +2},
    {Values(6),       "Amphibian ",  0},
    {Values(7),       "Swimmer   ", +1},
    {Values(8),       "Swimmer   ", -1},
    {Values(9),       "Triphibian", -7},
    {Values(10),      "Triphibian", -6},
    {Values(11),      "Flyer     ", -6},
    {Values(12),      "Flyer     ", -5},
}};
// On land only the highest values give a movement; every other value keeps the row's blank
// movement.
constexpr std::array<MovementEntry, 3> LandMovements{{
    {Values(10),      "Flyer     ", -6},
    {Values(11),      "Flyer     ", -5},
    {Values(12),      "Flyer     ", -3},
}};
// clang-format on

constexpr int LowestValue = 2;
// The clamp in FillMovement keeps every looked-up value within these bounds, as the index
// requires.
constexpr int HighestValue = 12;

// Partial tables may leave values out, but no value may lead to two entries or lie outside 2..12.
static_assert(ListsEachAtMostOnce<MovementEntry>(BeachMovements, LowestValue, HighestValue));
static_assert(ListsEachAtMostOnce<MovementEntry>(MarshMovements, LowestValue, HighestValue));
static_assert(ListsEachAtMostOnce<MovementEntry>(RiverMovements, LowestValue, HighestValue));
static_assert(ListsEachAtMostOnce<MovementEntry>(SwampMovements, LowestValue, HighestValue));
static_assert(CoversEachOnce<MovementEntry>(WaterMovements, LowestValue, HighestValue));
static_assert(ListsEachAtMostOnce<MovementEntry>(LandMovements, LowestValue, HighestValue));

using MovementIndex = ValueIndex<MovementEntry, LowestValue, HighestValue>;

// In the order of MovementGroup.
constexpr std::array<MovementIndex, 6> MovementsByGroup{
    MovementIndex{BeachMovements}, MovementIndex{MarshMovements}, MovementIndex{RiverMovements},
    MovementIndex{SwampMovements}, MovementIndex{WaterMovements}, MovementIndex{LandMovements},
};
// Land being the last group makes the group count equal the array's size, so indexing by enum
// value stays in range.
static_assert(static_cast<std::size_t>(Land) + 1 == MovementsByGroup.size());

} // namespace

// Keys are compared exactly; any key not in the list, including an unknown one, moves as land.
MovementGroup MovementGroupOf(std::string_view terrainKey) {
    for (const GroupMember& member : GroupMembers) {
        if (member.Key == terrainKey) {
            return member.Group;
        }
    }
    return Land;
}

// Reads the panel once per encounter; the result is shared by every row of every table.
int WorldModifier(const ModifierPanel& panel) {
    int modifier = 0;
    for (const WorldAmount& world : WorldAmounts) {
        if (panel.IsTicked(world.WorldBox)) {
            modifier += world.Amount;
        }
    }
    return modifier;
}

MovementResult FillMovement(AnimalRow& row, MovementGroup group, int worldModifier, Dice& dice) {
    // For example, a world modifier of +4 and a roll of 11 give 15, clamped to 12; a modifier of
    // -1 and a roll of 1 give 0, clamped to 2.
    const int value = Clamp(worldModifier + dice.RollRange(1, 12), LowestValue, HighestValue);
    // Find rather than operator[], because most groups' tables leave values unlisted.
    const MovementEntry* entry = MovementsByGroup[static_cast<std::size_t>(group)].Find(value);
    if (entry == nullptr) {
        // Returning before touching Movement is what keeps a blank or earlier text; EncounterTable
        // blanks every row after each table so the next table starts blank.
        return {value, 0};
    }
    row.Movement = entry->Movement;
    return {value, entry->WeightModifier};
}

} // namespace mirabolt
