/*
 * Checks both patron tables against every D66 result and against the dice shifts that ticked boxes
 * cause. Each row test scripts the tens index, the units index and then reaction index 7. It then
 * compares the record's text fields and the sizes of the draws that were asked for. The odds tests
 * take the exact distribution of the first text line and compare it with one built from the table
 * rows, weighting each row by its two digits' chances in sixths. The table rows are therefore the
 * single source of expected lines for both kinds of test.
 */
#include "tables/PatronTables.h"

#include "ExactDistribution.h"
#include "ScriptedSource.h"
#include "TickedPanel.h"

#include <gtest/gtest.h>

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

// One D66 row. The result holds the tens digit and then the units digit, so 34 means tens 3 and
// units 4. The two strings are the first lines that PatronOne and PatronTwo write for that result.
struct PatronCase {
    int result;
    std::string patronOne;
    std::string patronTwo;
};
// GoogleTest uses this to print a failing parameter, and the result alone identifies the row.
void PrintTo(const PatronCase& c, std::ostream* out) {
    *out << c.result;
}

// Rows are in D66 order. Some lines repeat, such as Naval Officer at 11 and 16 in the first column
// and Rumor at 23, 36 and 66 in the second, and LineOdds gathers those repeats. Row 41 has no
// "Encounter: " prefix and the Rumor lines have no final period, so every string is compared
// exactly as written.
const std::vector<PatronCase> PatronCases{
    {11, "Encounter: Naval Officer.", "Encounter: Arsonist."},
    {12, "Encounter: Scout Administrator.", "Encounter: Cutthroat."},
    {13, "Encounter: Marine Officer.", "Encounter: Assassin."},
    {14, "Encounter: Hunter.", "Encounter: Hijacker."},
    {15, "Encounter: Starport Warden.", "Encounter: Smuggler."},
    {16, "Encounter: Naval Officer.", "Encounter: Terrorist."},
    {21, "Encounter: Reporter.", "Encounter: Crewmember."},
    {22, "Encounter: Technician.", "Encounter: Peasant."},
    {23, "Encounter: Doctor.", "Encounter: Rumor"},
    {24, "Encounter: Rogue.", "Encounter: Clerk."},
    {25, "Encounter: Noble.", "Encounter: Soldier."},
    {26, "Encounter: Government Official.", "Encounter: Shopkeeper."},
    {31, "Encounter: Barbarian.", "Encounter: Shipowner."},
    {32, "Encounter: Scout Pilot.", "Encounter: Tourist."},
    {33, "Encounter: Pirate.", "Encounter: Merchant."},
    {34, "Encounter: Researcher.", "Encounter: Police."},
    {35, "Encounter: Writer.", "Encounter: Scout."},
    {36, "Encounter: Professor.", "Encounter: Rumor"},
    {41, "Underworld Leader.", "Diplomat."},
    {42, "Encounter: Scientist.", "Encounter: Courier."},
    {43, "Encounter: Belter.", "Encounter: Spy."},
    {44, "Encounter: Naval Architect.", "Encounter: Scholar."},
    {45, "Encounter: Steward.", "Encounter: Governor."},
    {46, "Encounter: Financier.", "Encounter: Administrator."},
    {51, "Encounter: Navigator.", "Encounter: Mercenary."},
    {52, "Encounter: Swindler.", "Encounter: Naval Officer."},
    {53, "Encounter: Broker.", "Encounter: Marine Officer."},
    {54, "Encounter: Arms Merchant.", "Encounter: Scout."},
    {55, "Encounter: Doctor.", "Encounter: Army Officer."},
    {56, "Encounter: Pilot.", "Encounter: Mercenary."},
    {61, "Encounter: Merchant.", "Encounter: Noble."},
    {62, "Encounter: Rogue.", "Encounter: Playboy."},
    {63, "Encounter: Embezzler.", "Encounter: Avenger."},
    {64, "Encounter: Belter.", "Encounter: Emigre."},
    {65, "Encounter: Bureaucrat.", "Encounter: Speculator."},
    {66, "Encounter: Diplomat.", "Encounter: Rumor"},
};

constexpr int InterestedIndex = 7; // a reaction roll of 8 with no box ticked

// Each parameter gets a fresh source, dice and record. The source is declared before dice because
// members are initialised in declaration order and dice is built from source. For result 34 the
// script is 2, 3, 7.
class PatronRow : public ::testing::TestWithParam<PatronCase> {
  protected:
    // Unmodified dice showing the row's two digits, then the reaction roll.
    ScriptedSource source{GetParam().result / 10 - 1, GetParam().result % 10 - 1, InterestedIndex};
    Dice dice{source};
    EncounterRecord record;
};

// An empty panel shifts no die, so the scripted digits reproduce the row and the line is followed
// by a CRLF and the reaction.
TEST_P(PatronRow, PatronOneGivesItsLineThenTheReaction) {
    PatronOne(record, ModifierPanel{}, dice);
    EXPECT_EQ(record.EncounterText, GetParam().patronOne + "\r\nReaction: Interested.");
    EXPECT_EQ(record.ReactionText, "Reaction: Interested.");
    EXPECT_EQ(source.Counts(), (std::vector<int>{6, 6, 12})) << "tens, units, then the reaction";
}

// Rumor rows stop after the two digits. ReactionText is preset so that a stale value would still
// show if PatronTwo did not clear it, and the script's third index stays unused.
TEST_P(PatronRow, PatronTwoGivesItsLineThenTheReactionUnlessItIsARumour) {
    const bool rumour = GetParam().patronTwo == "Encounter: Rumor";
    record.ReactionText = "left over";
    PatronTwo(record, ModifierPanel{}, dice);
    if (rumour) {
        EXPECT_EQ(record.EncounterText, GetParam().patronTwo + "\r\n");
        EXPECT_EQ(record.ReactionText, "");
        EXPECT_EQ(source.Counts(), (std::vector<int>{6, 6})) << "no reaction roll";
    } else {
        EXPECT_EQ(record.EncounterText, GetParam().patronTwo + "\r\nReaction: Interested.");
        EXPECT_EQ(record.ReactionText, "Reaction: Interested.");
        EXPECT_EQ(source.Counts(), (std::vector<int>{6, 6, 12}));
    }
}

// Each row becomes a test named Result11 through Result66. The results are unique, as GoogleTest
// requires of parameter names.
INSTANTIATE_TEST_SUITE_P(Table, PatronRow, ::testing::ValuesIn(PatronCases),
                         [](const auto& info) { return "Result" + std::to_string(info.param.result); });

// The script 2, 5 gives digits 3 and 6. TermsArmy and Population9Plus do not move PatronTwo's
// dice, and because 36 is a Rumor row no third draw is made, even though these boxes would shift a
// reaction.
TEST(PatronTwo, Result36IsTheBareRumourAnnouncement) {
    ScriptedSource source{2, 5};
    Dice dice(source);
    EncounterRecord record;
    PatronTwo(record, TickedPanel({TermsArmy, Population9Plus}), dice);
    EXPECT_EQ(record.EncounterText, "Encounter: Rumor\r\n");
    EXPECT_TRUE(source.AllUsed());
    EXPECT_EQ(source.Counts().size(), 2U);
}

// Which box moves which die: the chance of each tens and units digit, in sixths.
struct DieOddsCase {
    const char* name;
    std::vector<Box> ticked;
    // tens[d - 1] is the chance, in sixths, that the tens die shows d after the ticks. Each array
    // sums to 6.
    std::array<int, 6> tens;
    std::array<int, 6> units;
};
void PrintTo(const DieOddsCase& c, std::ostream* out) {
    *out << c.name;
}

using PatronGenerator = void (*)(EncounterRecord&, const ModifierPanel&, Dice&);

// The exact chance of each encounter line when the digits fall with these odds; a line standing at
// several results gathers all their chances.
std::map<std::string, Fraction> LineOdds(const DieOddsCase& c, std::string PatronCase::*column) {
    std::map<std::string, Fraction> odds;
    for (const PatronCase& row : PatronCases) {
        // For result 61, with PlusOne tens and Plain units, the weight is 2 × 1 = 2, so the line
        // gains 2/36. Rows with weight 0 are skipped, so a line that no roll can give gets no key.
        const int weight = c.tens[row.result / 10 - 1] * c.units[row.result % 10 - 1];
        if (weight > 0) {
            // column is a pointer to member, so the same loop reads either patronOne or patronTwo.
            odds[row.*column] += Fraction(static_cast<std::uint64_t>(weight), 36);
        }
    }
    return odds;
}

// Runs the generator with a fresh record for each outcome and keeps only the text before the first
// CRLF. The reaction line comes from a separate roll, so it drops out of the comparison.
std::map<std::string, Fraction> FirstLineOdds(PatronGenerator generator, const ModifierPanel& panel) {
    return ExactDistribution([&](Dice& dice) {
        EncounterRecord record;
        generator(record, panel, dice);
        return record.EncounterText.substr(0, record.EncounterText.find("\r\n"));
    });
}

// Weights in sixths for a die shifted by 0, +1, +2 or −1 and held within 1 to 6. With +1, faces 1
// to 5 each move up one and 6 stays, so 6 gets 2. With +2, three faces end at 6. With −1, faces 1
// and 2 both land on 1.
const std::array<int, 6> Plain{1, 1, 1, 1, 1, 1};
const std::array<int, 6> PlusOne{0, 1, 1, 1, 1, 2};
const std::array<int, 6> PlusTwo{0, 0, 1, 1, 1, 3};
const std::array<int, 6> MinusOne{2, 1, 1, 1, 1, 0};

class PatronOneOdds : public ::testing::TestWithParam<DieOddsCase> {};

TEST_P(PatronOneOdds, FollowTheModifiedDice) {
    EXPECT_EQ(FirstLineOdds(PatronOne, TickedPanel(GetParam().ticked)),
              LineOdds(GetParam(), &PatronCase::patronOne));
}

// In PatronOne, Admin1 and Streetwise1 each raise the tens die by one. With both ticked the tens
// die never shows 1 or 2 and shows 6 half the time. Merchant raises the units die and Naval lowers
// it, so together they cancel. The reaction boxes and the PatronTwo boxes leave these dice alone.
INSTANTIATE_TEST_SUITE_P(
    Ticks, PatronOneOdds,
    ::testing::Values(
        DieOddsCase{"NoBox", {}, Plain, Plain}, DieOddsCase{"Admin1", {Admin1}, PlusOne, Plain},
        DieOddsCase{"Streetwise1", {Streetwise1}, PlusOne, Plain},
        DieOddsCase{"Admin1AndStreetwise1_NeverBelow31_TensSixHalf", {Admin1, Streetwise1}, PlusTwo, Plain},
        DieOddsCase{"Merchant", {Merchant}, Plain, PlusOne},
        DieOddsCase{"NavalAlone_UnitsOne2In6_NeverEndsIn6", {Naval}, Plain, MinusOne},
        DieOddsCase{"MerchantAndNavalCancel", {Merchant, Naval}, Plain, Plain},
        DieOddsCase{"ReactionAndPatronTwoBoxes_ChangeNothing",
                    {Army, Marine, Noble, TermsArmy, TermsMarines, TermsNavy, TermsScouts, Population9Plus},
                    Plain,
                    Plain}),
    [](const auto& info) { return std::string(info.param.name); });

class PatronTwoOdds : public ::testing::TestWithParam<DieOddsCase> {};

TEST_P(PatronTwoOdds, FollowTheModifiedDice) {
    EXPECT_EQ(FirstLineOdds(PatronTwo, TickedPanel(GetParam().ticked)),
              LineOdds(GetParam(), &PatronCase::patronTwo));
}

// PatronTwo listens to other boxes: Army and Marine raise the tens die, and Merchant and Noble
// raise the units die. Naval, Admin1 and Streetwise1 have no effect here.
INSTANTIATE_TEST_SUITE_P(Ticks, PatronTwoOdds,
                         ::testing::Values(DieOddsCase{"NoBox", {}, Plain, Plain},
                                           DieOddsCase{"Army", {Army}, PlusOne, Plain},
                                           DieOddsCase{"Marine", {Marine}, PlusOne, Plain},
                                           DieOddsCase{"ArmyAndMarine", {Army, Marine}, PlusTwo, Plain},
                                           DieOddsCase{"Merchant", {Merchant}, Plain, PlusOne},
                                           DieOddsCase{"Noble", {Noble}, Plain, PlusOne},
                                           DieOddsCase{"MerchantAndNoble", {Merchant, Noble}, Plain, PlusTwo},
                                           DieOddsCase{"ReactionAndPatronOneBoxes_ChangeNothing",
                                                       {Naval, Admin1, Streetwise1, TermsArmy, TermsMarines,
                                                        TermsNavy, TermsScouts, Population9Plus},
                                                       Plain,
                                                       Plain}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace mirabolt
