#include "animals/MovementTable.h"

#include "animals/RollTables.h"

#include <array>
#include <cstddef>
#include <cstdint>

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

constexpr int LowestValue = 2;
constexpr int HighestValue = 12;
constexpr std::size_t GroupCount = static_cast<std::size_t>(Land) + 1;
constexpr std::uint8_t NoEntry = 0xFF;

// The table's entry for each group and movement value, or NoEntry: built from the table at compile
// time, so that a row finds its entry without scanning the table.
struct MovementIndex {
    std::array<std::array<std::uint8_t, HighestValue - LowestValue + 1>, GroupCount> entryOf;
    bool eachListedOnce = true; // no group lists a value twice
};

constexpr MovementIndex IndexMovements() {
    MovementIndex index{};
    for (auto& values : index.entryOf) {
        values.fill(NoEntry);
    }
    for (std::size_t entry = 0; entry < Movements.size(); ++entry) {
        for (int value = LowestValue; value <= HighestValue; ++value) {
            if (!Movements[entry].values.Contains(value)) {
                continue;
            }
            std::uint8_t& slot = index.entryOf[static_cast<std::size_t>(Movements[entry].group)]
                                              [static_cast<std::size_t>(value - LowestValue)];
            index.eachListedOnce = index.eachListedOnce && slot == NoEntry;
            slot = static_cast<std::uint8_t>(entry);
        }
    }
    return index;
}

constexpr MovementIndex MovementByValue = IndexMovements();
static_assert(MovementByValue.eachListedOnce);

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
    const int value = Clamp(worldModifier + dice.RollRange(1, 12), LowestValue, HighestValue);
    const auto& groupEntries = MovementByValue.entryOf[static_cast<std::size_t>(group)];
    const std::uint8_t entry = groupEntries[static_cast<std::size_t>(value - LowestValue)];
    if (entry == NoEntry) {
        return {value, 0};
    }
    row.Movement = Movements[entry].movement;
    return {value, Movements[entry].weightModifier};
}

} // namespace mirabolt
