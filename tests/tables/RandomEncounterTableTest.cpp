/*
 * Checks the random encounter table. Its tens draw has five outcomes, so results run from 11 to 56
 * with no tens of 6. Each row test scripts four draws in order: tens, units, quantity and
 * reaction. It checks the combined text as well as the separate quantity, remarks and reaction
 * fields. Whole-text cases fix the exact bytes for chosen draws and panels. One shared exact
 * distribution of (first line, quantity line) pairs backs the 1/30 row chances and the uniform
 * quantity ranges.
 */
#include "tables/RandomEncounterTable.h"

#include "ExactDistribution.h"
#include "ScriptedSource.h"
#include "TickedPanel.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace mirabolt {
namespace {

using enum Box;
using testing::ExactDistribution;
using testing::Fraction;
using testing::ScriptedSource;
using testing::TickedPanel;

// One table row. When remarks is empty, the text ends with the CRLF after the reaction.
struct RandomCase {
    int result;
    std::string encounter;
    int quantityDice; // the quantity is RollDice(quantityDice)
    std::string remarks;
};
void PrintTo(const RandomCase& c, std::ostream* out) {
    *out << c.result;
}

// Some lines repeat: Peasants at 11 and 12, Soldiers at 21 and 22, Police Patrol at 23 and 36, and
// "Encounter: Fugitives." at 42 and 43. Row 41's bare "Fugitives." counts as a separate line.
const std::vector<RandomCase> RandomCases{
    {11, "Encounter: Peasants.", 1, "Remarks: -3 to UWP TL."},
    {12, "Encounter: Peasants.", 2, "Remarks: -2 to UWP TL."},
    {13, "Encounter: Workers.", 2, "Remarks: -1 to UWP TL."},
    {14, "Encounter: Rowdies.", 3, "Remarks: A leader is present."},
    {15, "Encounter: Thugs.", 2, "Remarks: A leader is present."},
    {16, "Encounter: Riotous Mob.", 4, "Remarks: -1 to UWP TL."},
    {21, "Encounter: Soldiers.", 2,
     "Remarks: +1 to UWP TL. Leader is present. Armed with guns. Wearing Armor."},
    {22, "Encounter: Soldiers.", 2,
     "Remarks: Leader is present. Armed with Guns. Wearing Armor. Vehicle present"},
    {23, "Encounter: Police Patrol.", 1, "Remarks: +1 to UWP TL. Armed with Guns. Wearing Armor."},
    {24, "Encounter: Marines.", 2, "Remarks: Leader present. Armed with Guns. Wearing armor."},
    {25, "Encounter: Security Troops.", 3, "Remarks: +1 to UWP TL. Armed with Guns. Wearing Armor."},
    {26, "Encounter: Soldiers on Patrol.", 2, "Remarks: Armed with Guns. Wearing Armour"},
    {31, "Encounter: Adventurers.", 1,
     "Remarks: +2 to UWP TL. Armed with Guns. Wearing Armor. Vehicle present."},
    {32, "Encounter: Noble with Retinue.", 2,
     "Remarks: Leader present. Armed with Guns. Wearing Armor. Vehicle present."},
    {33, "Encounter: Hunters with Guides.", 2,
     "Remarks: +1 to UWP TL. Leader present. Armed with Guns. Vehicle present."},
    {34, "Encounter: Tourists.", 2, "Remarks: +2 to UWP TL."},
    {35, "Encounter: Researchers.", 1, "Remarks: +1 to UWP TL. Vehicle present."},
    {36, "Encounter: Police Patrol.", 1, "Remarks: Armed with Guns. Vehicle present."},
    {41, "Fugitives.", 1, "Remarks: -2 to UWP TL."},
    {42, "Encounter: Fugitives.", 2, "Remarks: Vehicle present."},
    {43, "Encounter: Fugitives.", 3, "Remarks: Armed with Guns."},
    {44, "Encounter: Vigilantes.", 2, "Remarks: Armed with Guns."},
    {45, "Encounter: Bandits.", 3, "Remarks: Leader present."},
    {46, "Encounter: Ambushing Brigands.", 3, "Remarks: Leader present. Armed with Guns. Wearing Armor."},
    {51, "Encounter: Merchants.", 1, "Remarks: +1 to UWP TL. Leader present. Wearing Armor."},
    {52, "Encounter: Traders.", 2, "Remarks: Armed with Guns. Vehicle present."},
    {53, "Encounter: Religious Group.", 2, ""},
    {54, "Encounter: Beggars.", 1, "Remarks: Leader present."},
    {55, "Encounter: Pilgrims.", 5, ""},
    {56, "Encounter: Guards.", 3, "Remarks: Armed with Guns"},
};

constexpr int InterestedIndex = 7; // a reaction roll of 8 with no box ticked

class RandomRow : public ::testing::TestWithParam<RandomCase> {};

TEST_P(RandomRow, GivesItsLinesWithTheQuantityFromItsDice) {
    const RandomCase& c = GetParam();
    // The quantity comes from one draw over 6n outcomes and equals the index plus n. The top index
    // therefore shows 7n − 1; for two dice, index 11 gives 13.
    const int topIndex = 6 * c.quantityDice - 1; // the highest quantity its dice can show
    ScriptedSource source{c.result / 10 - 1, c.result % 10 - 1, topIndex, InterestedIndex};
    Dice dice(source);
    EncounterRecord record;
    Random(record, ModifierPanel{}, dice);
    const std::string quantity = "Quantity: " + std::to_string(7 * c.quantityDice - 1);
    // Lines are joined with CRLF, and the remarks come last with no line break after them.
    EXPECT_EQ(record.EncounterText,
              c.encounter + "\r\n" + quantity + "\r\nReaction: Interested.\r\n" + c.remarks);
    EXPECT_EQ(record.QuantityText, quantity);
    EXPECT_EQ(record.RemarksText, c.remarks);
    EXPECT_EQ(record.ReactionText, "Reaction: Interested.");
    EXPECT_EQ(source.Counts(), (std::vector<int>{5, 6, 6 * c.quantityDice, 12}))
        << "tens 1..5, units 1..6, the quantity, then the reaction";
}

INSTANTIATE_TEST_SUITE_P(Table, RandomRow, ::testing::ValuesIn(RandomCases),
                         [](const auto& info) { return "Result" + std::to_string(info.param.result); });

// draws holds the raw scripted indices in the order tens, units, quantity, reaction. AllUsed then
// shows that every scripted draw was made.
struct WholeCase {
    const char* name;
    std::vector<Box> ticked;
    std::vector<int> draws;
    std::string text;
};
void PrintTo(const WholeCase& c, std::ostream* out) {
    *out << c.name;
}

class RandomWhole : public ::testing::TestWithParam<WholeCase> {};

TEST_P(RandomWhole, IsExactByteForByte) {
    const WholeCase& c = GetParam();
    ScriptedSource source(c.draws);
    Dice dice(source);
    EncounterRecord record;
    Random(record, TickedPanel(c.ticked), dice);
    EXPECT_EQ(record.EncounterText, c.text);
    EXPECT_TRUE(source.AllUsed());
}

// Tracing the cases: {2, 3, 7, 7} gives result 34, Tourists on two dice, quantity 7 + 2 = 9 and
// reaction 8. Index 0 for the reaction is a roll of 1, which reads as Violent. In the last case
// the three terms add 3 and Population9Plus subtracts 1, so reaction index 5 (a roll of 6) reads
// as 8, while result 55 and quantity 29 + 5 = 34 are unchanged.
INSTANTIATE_TEST_SUITE_P(
    Examples, RandomWhole,
    ::testing::Values(
        WholeCase{"Result34Quantity9Reaction8",
                  {},
                  {2, 3, 7, 7},
                  "Encounter: Tourists.\r\nQuantity: 9\r\nReaction: Interested.\r\nRemarks: +2 to UWP TL."},
        WholeCase{"Result53EndsWithTheLineBreakAfterTheReaction",
                  {},
                  {4, 2, 0, 11},
                  "Encounter: Religious Group.\r\nQuantity: 2\r\nReaction: Genuinely friendly.\r\n"},
        WholeCase{
            "Result41HasNoEncounterPrefix",
            {},
            {3, 0, 5, 0},
            "Fugitives.\r\nQuantity: 6\r\nReaction: Violent. Immediate attack.\r\nRemarks: -2 to UWP TL."},
        WholeCase{"TermsAndPopulationActThroughTheReactionOnly",
                  {TermsArmy, TermsNavy, TermsScouts, Population9Plus},
                  {4, 4, 29, 5},
                  "Encounter: Pilgrims.\r\nQuantity: 34\r\nReaction: Interested.\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every (encounter line, quantity line) pair with its exact chance.
const std::map<std::pair<std::string, std::string>, Fraction>& RandomOdds() {
    // Static, so the distribution is computed on first use and shared by the tests below. Each
    // outcome keeps the first line and QuantityText and drops the reaction and remarks.
    static const auto odds = ExactDistribution([](Dice& dice) {
        EncounterRecord record;
        Random(record, ModifierPanel{}, dice);
        return std::pair{record.EncounterText.substr(0, record.EncounterText.find("\r\n")),
                         record.QuantityText};
    });
    return odds;
}

// Summing over quantities leaves each line's chance. Every row is one of 5 × 6 = 30 equal results,
// so a line that appears at two rows expects 2/30. The expected chances already sum to 1, so any
// result with a tens of 6 would make the maps differ.
TEST(RandomOdds, EveryRowIsOneInThirtyAndThereIsNoTensOfSix) {
    std::map<std::string, Fraction> lines;
    for (const auto& [outcome, chance] : RandomOdds()) {
        lines[outcome.first] += chance;
    }
    std::map<std::string, Fraction> expected;
    for (const RandomCase& row : RandomCases) {
        expected[row.encounter] += Fraction(1, 30);
    }
    EXPECT_EQ(lines, expected);
}

// low and high are the inclusive bounds n and 7n − 1 for the row's n dice.
struct QuantityCase {
    const char* name;
    std::string encounter;
    int low;
    int high;
};
void PrintTo(const QuantityCase& c, std::ostream* out) {
    *out << c.name;
}

class RandomQuantity : public ::testing::TestWithParam<QuantityCase> {};

TEST_P(RandomQuantity, IsUniformOverItsRange) {
    const QuantityCase& c = GetParam();
    std::map<std::string, Fraction> quantities;
    for (const auto& [outcome, chance] : RandomOdds()) {
        if (outcome.first == c.encounter) {
            quantities[outcome.second] += chance;
        }
    }
    std::map<std::string, Fraction> expected;
    // Each of the high − low + 1 quantities gets an equal share of the row's 1/30. For example,
    // Riotous Mob's range 4 to 27 gives 24 values at 1/720 each.
    for (int q = c.low; q <= c.high; ++q) {
        expected["Quantity: " + std::to_string(q)] =
            Fraction(1, 30 * static_cast<std::uint64_t>(c.high - c.low + 1));
    }
    EXPECT_EQ(quantities, expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, RandomQuantity,
                         ::testing::Values(QuantityCase{"Result16_4To27", "Encounter: Riotous Mob.", 4, 27},
                                           QuantityCase{"Result55_5To34", "Encounter: Pilgrims.", 5, 34}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace mirabolt
