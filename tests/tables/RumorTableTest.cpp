/*
 * Checks the rumor table, which is one plain D66 roll with no panel. The tests cover each result's
 * full line and the exact chances of lines that several results share.
 */
#include "tables/RumorTable.h"

#include "ExactDistribution.h"
#include "ScriptedSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirabolt {
namespace {

using testing::ExactDistribution;
using testing::Fraction;
using testing::ScriptedSource;

struct RumorCase {
    int result;
    std::string line;
};
void PrintTo(const RumorCase& c, std::ostream* out) {
    *out << c.result;
}

// Spelling and case vary between rows, such as "Major Fact." against "Major fact." and "Library
// data reference." against "Reference to library data.". Each spelling counts as a separate line
// in the odds.
const std::vector<RumorCase> RumorCases{
    {11, "Background information."},
    {12, "Minor Fact."},
    {13, "Major Fact."},
    {14, "Partial (potentially misleading) fact."},
    {15, "Veiled clue."},
    {16, "Information leading to trap."},
    {21, "Location data."},
    {22, "Broad background information."},
    {23, "Broad background information."},
    {24, "Reference to library data."},
    {25, "Reference to library data."},
    {26, "Important fact."},
    {31, "Obvious clue."},
    {32, "Broad background information."},
    {33, "Specific background information."},
    {34, "Specific background information."},
    {35, "Reference to library data."},
    {36, "Completely false information."},
    {41, "Terminology."},
    {42, "General location data."},
    {43, "Misleading background information."},
    {44, "Misleading background information."},
    {45, "Misleading background information."},
    {46, "Library data reference."},
    {51, "Helpful data."},
    {52, "General location data."},
    {53, "General location data."},
    {54, "Misleading background information."},
    {55, "Misleading background information."},
    {56, "Location data."},
    {61, "Reliable recommendation to action."},
    {62, "Major fact."},
    {63, "Background information."},
    {64, "Minor fact."},
    {65, "Veiled clue."},
    {66, "Misleading clue."},
};

class RumorRow : public ::testing::TestWithParam<RumorCase> {};

TEST_P(RumorRow, IsTheWholeTextOfItsResult) {
    const RumorCase& c = GetParam();
    // Tens index, then units index: result 46 is scripted as 3, 5.
    ScriptedSource source{c.result / 10 - 1, c.result % 10 - 1};
    Dice dice(source);
    EXPECT_EQ(Rumor(dice), c.line);
    EXPECT_EQ(source.Counts(), (std::vector<int>{6, 6})) << "one plain D66 roll";
}

INSTANTIATE_TEST_SUITE_P(Table, RumorRow, ::testing::ValuesIn(RumorCases),
                         [](const auto& info) { return "Result" + std::to_string(info.param.result); });

TEST(RumorOdds, MisleadingBackgroundIsTheMostFrequentLine) {
    const auto odds = ExactDistribution([](Dice& dice) { return std::string(Rumor(dice)); });
    // Misleading background information stands at 43, 44, 45, 54 and 55. The two 3/36 lines stand
    // at 22, 23, 32 and at 24, 25, 35.
    EXPECT_EQ(odds.at("Misleading background information."), Fraction(5, 36));
    EXPECT_EQ(odds.at("Broad background information."), Fraction(3, 36));
    EXPECT_EQ(odds.at("Reference to library data."), Fraction(3, 36));
    for (const auto& [line, chance] : odds) {
        // Checks num/den ≤ 5/36 by cross-multiplying, so no division is needed. A tie at 5/36
        // would still pass.
        EXPECT_LE(chance.num * 36, 5 * chance.den) << line;
    }
}

} // namespace
} // namespace mirabolt
