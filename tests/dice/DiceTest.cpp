/*
 * Checks the Dice rolls against their exact distributions and against scripted draws, and pins
 * down the random source. ExactDistribution yields a map from each result to its probability as a
 * Fraction. ScriptedSource returns preset zero-based draws and records the count asked for in each
 * draw and the seeds it was given. Xoshiro256Source is tested for scaling, repeatability from a
 * seed and a fixed output sequence, and ClockSeed for giving distinct seeds.
 */
#include "dice/Dice.h"

#include "ExactDistribution.h"
#include "ScriptedSource.h"

#include <gtest/gtest.h>

#include <set>

namespace mirabolt {
namespace {

using testing::ExactDistribution;
using testing::Fraction;
using testing::ScriptedSource;

// Expected bounds of RollDice(n): low is n and high is 7n - 1, so there are 6n results.
struct DiceRange {
    int n;
    int low;
    int high;
};
void PrintTo(const DiceRange& r, std::ostream* out) {
    *out << r.n << "D";
}

class RollDiceRange : public ::testing::TestWithParam<DiceRange> {};

// RollDice(n) is one uniform draw, not a sum of n dice, so every value in the range has
// probability 1/(6n). For n = 2 that is 2 to 13, twelve values at 1/12 each, where a sum would be
// weighted toward 7.
TEST_P(RollDiceRange, IsOneUniformDrawOverTheWholeRange) {
    const DiceRange range = GetParam();
    const auto distribution = ExactDistribution([&](Dice& dice) { return dice.RollDice(range.n); });
    ASSERT_EQ(distribution.begin()->first, range.low);
    ASSERT_EQ(distribution.rbegin()->first, range.high);
    ASSERT_EQ(distribution.size(), static_cast<std::size_t>(range.high - range.low + 1));
    for (const auto& [value, probability] : distribution) {
        EXPECT_EQ(probability, Fraction(1, 6 * range.n)) << "value " << value;
    }
}

INSTANTIATE_TEST_SUITE_P(TableOfN, RollDiceRange,
                         ::testing::Values(DiceRange{1, 1, 6}, DiceRange{2, 2, 13}, DiceRange{3, 3, 20},
                                           DiceRange{4, 4, 27}, DiceRange{5, 5, 34}, DiceRange{6, 6, 41},
                                           DiceRange{7, 7, 48}, DiceRange{8, 8, 55}, DiceRange{9, 9, 62},
                                           DiceRange{10, 10, 69}, DiceRange{12, 12, 83},
                                           DiceRange{14, 14, 97}, DiceRange{15, 15, 104},
                                           DiceRange{16, 16, 111}, DiceRange{17, 17, 118}),
                         [](const auto& info) { return "n" + std::to_string(info.param.n); });

TEST(RollRange, ASingleValueRangeYieldsThatValue) {
    ScriptedSource source{0};
    Dice dice(source);
    // Even a range of one value uses a draw, over a count of 1.
    EXPECT_EQ(dice.RollRange(7, 7), 7);
    EXPECT_EQ(source.Counts(), std::vector<int>{1});
}

TEST(RollRange, NegativeBoundsAreOffsetsFromTheLowEnd) {
    // Draws 0 and 5 give the low and the high bound: the result is low plus the draw, over high -
    // low + 1 values.
    ScriptedSource source{0, 5};
    Dice dice(source);
    EXPECT_EQ(dice.RollRange(-4, 1), -4);
    EXPECT_EQ(dice.RollRange(-4, 1), 1);
}

TEST(Clamp, BoundsTheValue) {
    EXPECT_EQ(Clamp(0, 2, 12), 2);
    EXPECT_EQ(Clamp(16, 2, 12), 12);
    EXPECT_EQ(Clamp(7, 2, 12), 7);
    // Both bounds are inclusive, so 2 and 12 come back unchanged.
    EXPECT_EQ(Clamp(2, 2, 12), 2);
    EXPECT_EQ(Clamp(12, 2, 12), 12);
    EXPECT_EQ(Clamp(-3, 0, 9), 0);
}

TEST(D66, ScriptedDiceGiveTensThenUnits) {
    ScriptedSource source{2, 4}; // tens 3, units 5
    Dice dice(source);
    EXPECT_EQ(dice.RollD66(), 35);
    // Two draws, each over six values.
    EXPECT_EQ(source.Counts(), (std::vector<int>{6, 6}));
}

struct D66Case {
    const char* name;
    int tensDie;
    int unitsDie;
    int tensModifier;
    int unitsModifier;
    int expected;
};
void PrintTo(const D66Case& c, std::ostream* out) {
    *out << c.name;
}

class D66Modified : public ::testing::TestWithParam<D66Case> {};

TEST_P(D66Modified, ClampsEachDieToOneToSix) {
    const D66Case c = GetParam();
    // Scripted draws are zero-based, hence the minus one.
    ScriptedSource source{c.tensDie - 1, c.unitsDie - 1};
    Dice dice(source);
    EXPECT_EQ(dice.RollD66(c.tensModifier, c.unitsModifier), c.expected);
}

// In tensUpClampsAtSix, 5 + 2 = 7 clamps to 6, giving 61. In bothShift, 1 + 2 = 3 and 3 + 1 = 4,
// giving 34.
INSTANTIATE_TEST_SUITE_P(Cases, D66Modified,
                         ::testing::Values(D66Case{"plain", 4, 2, 0, 0, 42},
                                           D66Case{"tensUpClampsAtSix", 5, 1, 2, 0, 61},
                                           D66Case{"unitsDownClampsAtOne", 3, 1, 0, -1, 31},
                                           D66Case{"unitsUpClampsAtSix", 2, 6, 0, 2, 26},
                                           D66Case{"bothShift", 1, 3, 2, 1, 34}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(D66, TensModifierOfTwoNeverGivesOneOrTwoAndGivesSixHalfTheTime) {
    // A tens die of 1 to 6 plus 2 gives 3 to 8, which clamps to 3, 4, 5, 6, 6, 6, so six comes up
    // three times in six.
    const auto tens = ExactDistribution([](Dice& dice) { return dice.RollD66(2, 0) / 10; });
    EXPECT_EQ(tens.count(1), 0U);
    EXPECT_EQ(tens.count(2), 0U);
    EXPECT_EQ(tens.at(3), Fraction(1, 6));
    EXPECT_EQ(tens.at(6), Fraction(1, 2));
}

TEST(D66, AlwaysOneOfTheThirtySixResults) {
    const auto results = ExactDistribution([](Dice& dice) { return dice.RollD66(); });
    ASSERT_EQ(results.size(), 36U);
    for (const auto& [value, probability] : results) {
        // Every result has a tens digit and a units digit from 1 to 6, and each of the 36 pairs
        // has probability 1/36.
        EXPECT_TRUE(value / 10 >= 1 && value / 10 <= 6 && value % 10 >= 1 && value % 10 <= 6) << value;
        EXPECT_EQ(probability, Fraction(1, 36));
    }
}

TEST(Xoshiro256Source, TheLargestDrawStaysBelowTheCount) {
    // Scale maps a 64-bit draw onto 0 to count - 1 in proportion. The largest draw gives count -
    // 1, zero gives zero, and 2^63, half the range, gives 12 / 2 = 6.
    EXPECT_EQ(Xoshiro256Source::Scale(~0ULL, 2048), 2047);
    EXPECT_EQ(Xoshiro256Source::Scale(~0ULL, 118), 117);
    EXPECT_EQ(Xoshiro256Source::Scale(0, 118), 0);
    EXPECT_EQ(Xoshiro256Source::Scale(1ULL << 63, 12), 6); // r = 1/2
}

TEST(Xoshiro256Source, TheSameSeedGivesTheSameSequence) {
    Xoshiro256Source first(12345);
    Xoshiro256Source second(99);
    // Reseeding replaces the whole state, so a source first seeded with 99 then matches one built
    // with 12345 for 1000 draws.
    second.Seed(12345);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(first.Below(1000), second.Below(1000)) << "draw " << i;
    }
}

TEST(Xoshiro256Source, SequenceIsPinnedAcrossPlatforms) {
    // Saved encounters are replayed from their seed, so the sequence must never drift.
    Xoshiro256Source source(0);
    // Four fixed outputs from seed 0, compared exactly.
    const std::vector<std::uint64_t> expected{0x99EC5F36CB75F2B4ULL, 0xBF6E1F784956452AULL,
                                              0x1A5F849D4933E6E0ULL, 0x6AA594F1262D2D2CULL};
    std::vector<std::uint64_t> actual;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        actual.push_back(source.Next());
    }
    EXPECT_EQ(actual, expected);
}

TEST(Dice, ReseedTakesTheNextSeedFromItsSeedFunction) {
    ScriptedSource source;
    std::uint64_t next = 40;
    // The seed function is called once for each Reseed, and each result reaches the source in
    // order.
    Dice dice(source, [&] { return next++; });
    dice.Reseed();
    dice.Reseed();
    EXPECT_EQ(source.Seeds(), (std::vector<std::uint64_t>{40, 41}));
}

TEST(ClockSeed, TwoReseedsInQuickSuccessionDiffer) {
    std::set<std::uint64_t> seeds;
    for (int i = 0; i < 100; ++i) {
        // A hundred calls in a tight loop must all give different seeds.
        seeds.insert(ClockSeed());
    }
    EXPECT_EQ(seeds.size(), 100U);
}

} // namespace
} // namespace mirabolt
