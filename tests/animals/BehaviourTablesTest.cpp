/*
 * Checks the behaviour tables two ways. A parameterised test scripts the draws so that each value
 * of each animal type lands on its own row, then compares the type, the behaviour, the printed
 * label and the sizes of the draws made. Two exact-distribution tests go through every behaviour
 * roll under a terrain modifier to check where values clamp and how often. In the cases, die 1
 * goes with Scavenger, 2 to 4 with Herbivore, 5 with Omnivore and 6 with Carnivore, and each type
 * has one case for every value from 0 to 13.
 */
#include "animals/BehaviourTables.h"

#include "ExactDistribution.h"
#include "PrintedRow.h"
#include "ScriptedSource.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace mirabolt {
namespace {

using testing::Column;
using testing::ExactDistribution;
using testing::Fraction;
using testing::Printed;
using testing::ScriptedSource;

struct BehaviourCase {
    const char* type;
    int die;
    int value;
    int countDice;     // 0: a single animal, no count roll
    const char* label; // with the count roll at its highest, 7n - 1
    const char* behaviour;
};

// clang-format off
const BehaviourCase BehaviourCases[] = {
    {"Scavenger", 1,  0, 1, "6 Carrion-Eater(s) ", "Carrion-Eater"},
    {"Scavenger", 1,  1, 2, "13 Carrion-Eater(s) ", "Carrion-Eater"},
    {"Scavenger", 1,  2, 1, "6 Reducer(s)       ", "Reducer"},
    {"Scavenger", 1,  3, 1, "6 Hijacker(s)      ", "Hijacker"},
    {"Scavenger", 1,  4, 1, "6 Carrion-Eater(s) ", "Carrion-Eater"},
    {"Scavenger", 1,  5, 1, "6 Intimidator(s)   ", "Intimidator"},
    {"Scavenger", 1,  6, 0, "1 Reducer           ", "Reducer"},
    {"Scavenger", 1,  7, 1, "6 Carrion-Eater(s) ", "Carrion-Eater"},
    {"Scavenger", 1,  8, 3, "20 Reducer(s)      ", "Reducer"},
    {"Scavenger", 1,  9, 0, "1 Hijacker          ", "Hijacker"},
    {"Scavenger", 1, 10, 2, "13 Intimidator(s)  ", "Intimidator"},
    {"Scavenger", 1, 11, 1, "6 Reducer(s)       ", "Reducer"},
    {"Scavenger", 1, 12, 0, "1 Hijacker          ", "Hijacker"},
    {"Scavenger", 1, 13, 1, "6 Intimidator(s)   ", "Intimidator"},
    {"Herbivore", 2,  0, 1, "6 Filter(s)        ", "Filter"},
    {"Herbivore", 2,  1, 0, "1 Filter            ", "Filter"},
    {"Herbivore", 2,  2, 0, "1 Filter            ", "Filter"},
    {"Herbivore", 2,  3, 0, "1 Intermittent      ", "Intermittent"},
    {"Herbivore", 2,  4, 0, "1 Intermittent      ", "Intermittent"},
    {"Herbivore", 3,  5, 1, "6 Intermittent(s)  ", "Intermittent"},
    {"Herbivore", 3,  6, 0, "1 Intermittent      ", "Intermittent"},
    {"Herbivore", 3,  7, 0, "1 Grazer            ", "Grazer"},
    {"Herbivore", 3,  8, 1, "6 Grazer(s)        ", "Grazer"},
    {"Herbivore", 3,  9, 2, "13 Grazer(s)        ", "Grazer"},
    {"Herbivore", 4, 10, 3, "20 Grazer(s)        ", "Grazer"},
    {"Herbivore", 4, 11, 2, "13 Grazer(s)        ", "Grazer"},
    {"Herbivore", 4, 12, 4, "27 Grazer(s)        ", "Grazer"},
    {"Herbivore", 4, 13, 5, "34 Grazer(s)        ", "Grazer"},
    {"Omnivore", 5,  0, 0, "1 Gatherer          ", "Gatherer"},
    {"Omnivore", 5,  1, 0, "1 Gatherer          ", "Gatherer"},
    {"Omnivore", 5,  2, 0, "1 Eater             ", "Eater"},
    {"Omnivore", 5,  3, 0, "1 Gatherer          ", "Gatherer"},
    {"Omnivore", 5,  4, 2, "13 Eater(s)         ", "Eater"},
    {"Omnivore", 5,  5, 0, "1 Gatherer          ", "Gatherer"},
    {"Omnivore", 5,  6, 0, "1 Hunter            ", "Hunter"},
    {"Omnivore", 5,  7, 1, "6 Hunter(s)        ", "Hunter"},
    {"Omnivore", 5,  8, 0, "1 Hunter            ", "Hunter"},
    {"Omnivore", 5,  9, 0, "1 Gatherer          ", "Gatherer"},
    {"Omnivore", 5, 10, 1, "6 Eater(s)         ", "Eater"},
    {"Omnivore", 5, 11, 1, "6 Hunter(s)        ", "Hunter"},
    {"Omnivore", 5, 12, 0, "1 Gatherer          ", "Gatherer"},
    {"Omnivore", 5, 13, 0, "1 Gatherer          ", "Gatherer"},
    {"Carnivore", 6,  0, 0, "1 Siren             ", "Siren"},
    {"Carnivore", 6,  1, 0, "1 Pouncer           ", "Pouncer"},
    {"Carnivore", 6,  2, 0, "1 Siren             ", "Siren"},
    {"Carnivore", 6,  3, 0, "1 Pouncer           ", "Pouncer"},
    {"Carnivore", 6,  4, 1, "6 Killer(s)        ", "Killer"},
    {"Carnivore", 6,  5, 0, "1 Trapper           ", "Trapper"},
    {"Carnivore", 6,  6, 0, "1 Pouncer           ", "Pouncer"},
    {"Carnivore", 6,  7, 0, "1 Chaser            ", "Chaser"},
    {"Carnivore", 6,  8, 3, "20 Chaser(s)       ", "Chaser"},
    {"Carnivore", 6,  9, 0, "1 Chaser            ", "Chaser"},
    {"Carnivore", 6, 10, 0, "1 Killer            ", "Killer"},
    {"Carnivore", 6, 11, 2, "13 Chaser(s)        ", "Chaser"},
    {"Carnivore", 6, 12, 0, "1 Siren             ", "Siren"},
    {"Carnivore", 6, 13, 1, "6 Chaser(s)        ", "Chaser"},
};
// clang-format on

class BehaviourTable : public ::testing::TestWithParam<BehaviourCase> {};

// The behaviour roll is scripted to 7 and TypeDM chosen so that the value is the one under test.
TEST_P(BehaviourTable, ValueGivesTheTypeBehaviourAndLabel) {
    const BehaviourCase& c = GetParam();
    // Index 5 of the 12-outcome behaviour roll is the roll of 7; any further draw is the count
    // roll pushed below.
    ScriptedSource source{5};
    std::vector<int> expectedCounts{12};
    if (c.countDice > 0) {
        // The count roll is one draw from 6n outcomes, and its last index, 6n - 1, gives the
        // highest count 7n - 1: countDice 3 pushes 17, expects a draw of 18 and a label of 20.
        source.Push(6 * c.countDice - 1);
        expectedCounts.push_back(6 * c.countDice);
    }
    Dice dice(source);
    AnimalRow row;
    // With the roll at 7, a TypeDM of value - 7 makes the result the value itself: value 0 passes
    // -7 and value 13 passes +6.
    EXPECT_EQ(FillBehaviour(row, c.die, c.value - 7, dice).Value, c.value);
    EXPECT_EQ(row.Type, c.type);
    EXPECT_EQ(row.Behaviour, c.behaviour);
    // Printed cuts the label field out of the whole printed line, so the padding and the singular
    // or (s) form are checked exactly as printed.
    EXPECT_EQ(Printed(row, Column::Label), c.label);
    // Counts lists the size of every draw made, in order, so a count roll that should not happen,
    // or one of the wrong size, fails here.
    EXPECT_EQ(source.Counts(), expectedCounts);
}

INSTANTIATE_TEST_SUITE_P(EveryValueOfEveryType, BehaviourTable, ::testing::ValuesIn(BehaviourCases),
                         [](const auto& info) {
                             // Gives names such as Scavenger0 or Carnivore13; each type and value
                             // pair occurs once, so the names stay unique.
                             return std::string(info.param.type) + std::to_string(info.param.value);
                         });

// The behaviour value a row of this die gets in a terrain with this TypeDM, with its behaviour.
auto BehaviourDistribution(int die, int typeDM) {
    // Each (value, behaviour) outcome maps to its exact probability as a Fraction; pairs order by
    // value first, which the begin and rbegin checks below rely on.
    return ExactDistribution([&](Dice& dice) {
        AnimalRow row;
        const int value = FillBehaviour(row, die, typeDM, dice).Value;
        return std::pair{value, row.Behaviour};
    });
}

TEST(BehaviourValue, PrairieGivesTheLargestHerdsInFiveOfTwelveAndNeverAFilter) {
    // Die 2 is a Herbivore row and +4 lifts the twelve rolls 2 to 13 to 6 to 17. The five from
    // roll 9 upward are all read as 13, and the lowest, 6, is above the Filter values 0 to 2.
    const auto distribution = BehaviourDistribution(2, +4);
    Fraction largestHerds;
    for (const auto& [outcome, probability] : distribution) {
        EXPECT_GE(outcome.first, 6);
        EXPECT_NE(outcome.second, "Filter");
        if (outcome.first == 13) {
            largestHerds += probability;
        }
    }
    EXPECT_EQ(largestHerds, Fraction(5, 12));
}

TEST(BehaviourValue, ForestReachesZeroFromThreeRollsInTwelve) {
    // Die 6 is a Carnivore row and -4 lowers the rolls 2 to 13 to -2 to 9; rolls 2, 3 and 4 all
    // give value 0, and 9 is the highest.
    const auto distribution = BehaviourDistribution(6, -4);
    EXPECT_EQ(distribution.begin()->first.first, 0);
    EXPECT_EQ(distribution.rbegin()->first.first, 9);
    EXPECT_EQ(distribution.begin()->second, Fraction(3, 12));
}

} // namespace
} // namespace mirabolt
