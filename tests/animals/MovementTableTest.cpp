/*
 * Tests the movement table for each terrain group, and the world modifier that ticked size and
 * atmosphere boxes add to the movement roll. Each table case scripts one draw of twelve outcomes,
 * where index value - 1 gives the value, and checks the movement text and the weight modifier
 * returned. Exact distributions then show how a world modifier moves land rows toward Flyer and
 * where values clamp.
 */
#include "animals/MovementTable.h"

#include "ExactDistribution.h"
#include "ScriptedSource.h"
#include "TickedPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace mirabolt {
namespace {

using testing::ExactDistribution;
using testing::Fraction;
using testing::ScriptedSource;
using testing::TickedPanel;

struct MovementCase {
    const char* terrain;
    int value;
    const char* movement;
    int weightModifier;
};

// Movement text of a row with no movement. It comes before MovementCases because the cases call
// its c_str(), and within one file static objects are built in the order they are defined.
const std::string Blank(12, ' ');

// clang-format off
const MovementCase MovementCases[] = {
    {"BEACH",     2, "Swimmer   ", +1},
    {"BEACH",     3, "Amphibian ", +2},
    {"BEACH",     4, Blank.c_str(), 0},
    {"BEACH",    10, Blank.c_str(), 0},
    {"BEACH",    11, "Flyer     ", -6},
    {"BEACH",    12, "Flyer     ", -5},
    {"MARSH",     2, "Swimmer   ", -6},
    {"MARSH",     3, "Amphibian ", +1},
    {"MARSH",    11, "Flyer     ", -6},
    {"MARSH",    12, "Flyer     ", -5},
    {"RIVER",     2, "Swimmer   ", +1},
    {"RIVER",     3, Blank.c_str(), 0},
    {"RIVER",    11, "Flyer     ", -6},
    {"RIVER",    12, "Flyer     ", -5},
    {"SWAMP",     2, "Swimmer   ", -3},
    {"SWAMP",     3, "Amphibian ", +1},
    {"SWAMP",    11, "Flyer     ", -6},
    {"SWAMP",    12, "Flyer     ", -5},
    {"DEPTHS",    2, "Swimmer   ", +2},
    {"DEPTHS",    3, "Swimmer   ", +2},
    {"DEPTHS",    4, "Swimmer   ", +2},
    {"DEPTHS",    5, "Amphibian ", +2},
    {"DEPTHS",    6, "Amphibian ",  0},
    {"DEPTHS",    7, "Swimmer   ", +1},
    {"DEPTHS",    8, "Swimmer   ", -1},
    {"DEPTHS",    9, "Triphibian", -7},
    {"DEPTHS",   10, "Triphibian", -6},
    {"DEPTHS",   11, "Flyer     ", -6},
    {"DEPTHS",   12, "Flyer     ", -5},
    {"BOTTOM",    4, "Swimmer   ", +2},
    {"SHALLOWS",  9, "Triphibian", -7},
    {"SURFACE",   6, "Amphibian ",  0},
    {"CLEAR",     9, Blank.c_str(), 0},
    {"CLEAR",    10, "Flyer     ", -6},
    {"CLEAR",    11, "Flyer     ", -5},
    {"CLEAR",    12, "Flyer     ", -3},
    {"SEA CAVE",  2, Blank.c_str(), 0},
    {"SARGASSO", 10, "Flyer     ", -6},
    {"FOREST",   12, "Flyer     ", -3},
};
// clang-format on

class MovementTable : public ::testing::TestWithParam<MovementCase> {};

TEST_P(MovementTable, ValueGivesTheMovementAndItsWeightModifier) {
    const MovementCase& c = GetParam();
    ScriptedSource source{c.value - 1};
    Dice dice(source);
    AnimalRow row;
    // The single BOTTOM, SHALLOWS and SURFACE cases match DEPTHS rows, and SEA CAVE, SARGASSO and
    // FOREST match what CLEAR gives at the same value.
    const MovementResult result = FillMovement(row, MovementGroupOf(c.terrain), 0, dice);
    EXPECT_EQ(result.Value, c.value);
    EXPECT_EQ(row.Movement, c.movement);
    EXPECT_EQ(result.WeightModifier, c.weightModifier);
    EXPECT_EQ(source.Counts(), std::vector<int>{12});
}

INSTANTIATE_TEST_SUITE_P(ByTerrainGroup, MovementTable, ::testing::ValuesIn(MovementCases),
                         [](const auto& info) {
                             std::string name =
                                 std::string(info.param.terrain) + std::to_string(info.param.value);
                             // Spaces are removed because test names may hold only letters, digits
                             // and underscores, so SEA CAVE2 becomes SEACAVE2.
                             std::erase(name, ' ');
                             return name;
                         });

struct WorldCase {
    const char* name;
    std::vector<Box> boxes;
    int modifier;
};

class WorldBoxes : public ::testing::TestWithParam<WorldCase> {};

TEST_P(WorldBoxes, AddUpToTheWorldModifier) {
    // TickedPanel gives a panel with just these boxes ticked, and WorldModifier adds up what each
    // counts.
    EXPECT_EQ(WorldModifier(TickedPanel(GetParam().boxes)), GetParam().modifier);
}

// Each box alone gives its own amount, and pairs add: Size3Minus with Atmosphere8Plus is +2 + 2 =
// +4, and Size9Plus with Atmosphere5Minus is -1 - 1 = -2.
INSTANTIATE_TEST_SUITE_P(
    Sums, WorldBoxes,
    ::testing::Values(WorldCase{"None", {}, 0}, WorldCase{"Size9Plus", {Box::Size9Plus}, -1},
                      WorldCase{"Size4Or5", {Box::Size4Or5}, +1},
                      WorldCase{"Size3Minus", {Box::Size3Minus}, +2},
                      WorldCase{"Atmosphere8Plus", {Box::Atmosphere8Plus}, +2},
                      WorldCase{"Atmosphere5Minus", {Box::Atmosphere5Minus}, -1},
                      WorldCase{"SmallWorldDenseAir", {Box::Size3Minus, Box::Atmosphere8Plus}, +4},
                      WorldCase{"LargeWorldThinAir", {Box::Size9Plus, Box::Atmosphere5Minus}, -2},
                      WorldCase{"TerrainAndPeopleBoxesCountNothing", {Box::Clear, Box::Population9Plus}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Movement text and weight modifier of a land row under the given world boxes.
auto LandMovement(const std::vector<Box>& boxes) {
    // The world modifier is worked out once and captured by value, so every movement roll in the
    // CLEAR group uses it.
    const int world = WorldModifier(TickedPanel(boxes));
    return ExactDistribution([world](Dice& dice) {
        AnimalRow row;
        const MovementResult result = FillMovement(row, MovementGroupOf("CLEAR"), world, dice);
        return std::pair{row.Movement, result.Value};
    });
}

TEST(MovementValue, SmallWorldWithDenseAirMakesSevenLandRowsInTwelveFlyersFiveAtTwelve) {
    Fraction flyers;
    // With +4 the rolls 1 to 12 give 5 to 16. Rolls 8 to 12 are all read as 12, for 5/12, and
    // rolls 6 to 12 reach the Flyer values 10 to 12, for 7/12.
    for (const auto& [outcome, probability] : LandMovement({Box::Size3Minus, Box::Atmosphere8Plus})) {
        EXPECT_GE(outcome.second, 5);
        if (outcome.first == "Flyer     ") {
            flyers += probability;
        }
        if (outcome.second == 12) {
            EXPECT_EQ(probability, Fraction(5, 12));
        }
    }
    EXPECT_EQ(flyers, Fraction(7, 12));
}

TEST(MovementValue, ClearWithoutWorldBoxesGivesFlyersOnlyFromTenToTwelve) {
    // With no world modifier the values run 2 to 12, each 1/12 except 2, which also takes roll 1;
    // Flyer starts at 10, and every lower value is blank.
    for (const auto& [outcome, probability] : LandMovement({})) {
        // A roll of 1 is clamped to 2.
        EXPECT_EQ(probability, Fraction(outcome.second == 2 ? 2 : 1, 12));
        EXPECT_EQ(outcome.first, outcome.second >= 10 ? "Flyer     " : Blank) << "value " << outcome.second;
    }
}

} // namespace
} // namespace mirabolt
