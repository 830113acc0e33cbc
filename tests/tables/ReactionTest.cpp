/*
 * Checks the reaction roll: one draw over twelve outcomes, read as a roll of 1 to 12, shifted by
 * ticked boxes and mapped to the lines for values 2 to 12. The row tests pin each value's line
 * with no box ticked. The odds tests compare the exact distribution of ReactionText with chances
 * given in twelfths.
 */
#include "tables/Reaction.h"

#include "ExactDistribution.h"
#include "ScriptedSource.h"
#include "TickedPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

namespace mirabolt {
namespace {

using enum Box;
using testing::ExactDistribution;
using testing::Fraction;
using testing::ScriptedSource;
using testing::TickedPanel;

struct ReactionCase {
    int value;
    std::string text;
};
void PrintTo(const ReactionCase& c, std::ostream* out) {
    *out << c.value;
}

// Ordered by value from 2, so ReactionCases[i] is the line for value i + 2. The odds test indexes
// twelfths by that order.
const std::vector<ReactionCase> ReactionCases{
    {2, "Reaction: Violent. Immediate attack."},
    {3, "Reaction: Hostile. Attack on 5+."},
    {4, "Reaction: Hostile. Attack on 8+."},
    {5, "Reaction: Hostile. May attack."},
    {6, "Reaction: Unreceptive."},
    {7, "Reaction: Noncommittal."},
    {8, "Reaction: Interested."},
    {9, "Reaction: Intrigued."},
    {10, "Reaction: Responsive."},
    {11, "Reaction: Enthusiastic."},
    {12, "Reaction: Genuinely friendly."},
};

class ReactionRow : public ::testing::TestWithParam<ReactionCase> {};

TEST_P(ReactionRow, AnUnmodifiedRollOfTheValueGivesItsLine) {
    const ReactionCase& c = GetParam();
    // Index value − 1 gives a roll of value. Reaction both returns the line and stores it in the
    // record.
    ScriptedSource source{c.value - 1};
    Dice dice(source);
    EncounterRecord record;
    EXPECT_EQ(Reaction(record, ModifierPanel{}, dice), c.text);
    EXPECT_EQ(record.ReactionText, c.text);
    EXPECT_EQ(source.Counts(), std::vector<int>{12}) << "one draw over 1..12";
}

INSTANTIATE_TEST_SUITE_P(Table, ReactionRow, ::testing::ValuesIn(ReactionCases),
                         [](const auto& info) { return "Value" + std::to_string(info.param.value); });

// Walks check numbers 1 to BoxCount and keeps each box that is not in left, which yields a panel
// with every other box ticked.
std::vector<Box> AllBoxesBut(const std::vector<Box>& left) {
    std::vector<Box> boxes;
    for (int number = 1; number <= BoxCount; ++number) {
        const Box box = BoxFromCheckNumber(number);
        if (std::find(left.begin(), left.end(), box) == left.end()) {
            boxes.push_back(box);
        }
    }
    return boxes;
}

struct OddsCase {
    const char* name;
    std::vector<Box> ticked;
    std::array<int, 11> twelfths; // chance of each value 2 .. 12, in twelfths
};
void PrintTo(const OddsCase& c, std::ostream* out) {
    *out << c.name;
}

class ReactionOdds : public ::testing::TestWithParam<OddsCase> {};

TEST_P(ReactionOdds, AreExactlyAsTheTicksShiftTheRoll) {
    const OddsCase& c = GetParam();
    const ModifierPanel panel = TickedPanel(c.ticked);
    const auto distribution = ExactDistribution([&](Dice& dice) {
        EncounterRecord record;
        Reaction(record, panel, dice);
        return record.ReactionText;
    });
    std::map<std::string, Fraction> expected;
    for (std::size_t i = 0; i < c.twelfths.size(); ++i) {
        // Zero chances get no entry, so an unreachable line adds no key.
        if (c.twelfths[i] > 0) {
            expected[ReactionCases[i].text] = Fraction(static_cast<std::uint64_t>(c.twelfths[i]), 12);
        }
    }
    EXPECT_EQ(distribution, expected);
}

const std::vector<Box> TermsAndPopulation{TermsArmy, TermsMarines, TermsNavy, TermsScouts, Population9Plus};

// With no box, rolls of 1 and 2 both read Violent, which gives 2 twelfths. Each Terms box adds
// one, so 12 gathers rolls of 12 and 13. All four terms give 5 to 16, where 12 takes 5 twelfths.
// Population9Plus subtracts one, so with all four terms the net +3 gives 4 to 15.
INSTANTIATE_TEST_SUITE_P(
    Ticks, ReactionOdds,
    ::testing::Values(
        OddsCase{"NoBox_ViolentTwiceAsOften", {}, {2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        OddsCase{"Population9Plus_Violent3In12_NeverFriendly",
                 {Population9Plus},
                 {3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0}},
        OddsCase{"TermsArmy", {TermsArmy}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2}},
        OddsCase{"TermsMarines", {TermsMarines}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2}},
        OddsCase{"TermsNavy", {TermsNavy}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2}},
        OddsCase{"TermsScouts", {TermsScouts}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2}},
        OddsCase{"AllFourTerms_Friendly5In12_NothingBelowMayAttack",
                 {TermsArmy, TermsMarines, TermsNavy, TermsScouts},
                 {0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 5}},
        OddsCase{"AllFourTermsAndPopulation9Plus", TermsAndPopulation, {0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 4}},
        OddsCase{"EveryOtherBox_ChangesNothing",
                 AllBoxesBut(TermsAndPopulation),
                 {2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace mirabolt
