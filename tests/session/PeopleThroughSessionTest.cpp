/*
 * Runs each people type through the session with scripted draws: Patron One, Patron Two and
 * Random. Each case checks the exact text shown, that every scripted draw and no other was made,
 * and that viewing leaves the session in Shown with every box unticked and disabled. A separate
 * test shows that Rumor is generated as soon as it is chosen, without View.
 */
#include "session/EncounterSession.h"

#include "ScriptedSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirabolt {
namespace {

using enum Box;
using testing::ScriptedSource;

struct PeopleCase {
    const char* name;
    std::string type;
    std::vector<Box> ticks;
    std::vector<int> draws;
    std::string shown;
};
void PrintTo(const PeopleCase& c, std::ostream* out) {
    *out << c.name;
}

class PeopleThroughSession : public ::testing::TestWithParam<PeopleCase> {
  protected:
    // The fixture reads its parameter in the constructor, so each case's draws are the source's
    // script before the session is built on it.
    PeopleThroughSession() : source(GetParam().draws), session(source, [] { return std::uint64_t{3}; }) {}

    ScriptedSource source;
    EncounterSession session;
};

TEST_P(PeopleThroughSession, ViewShowsTheTickedEncounterAndFinishesIt) {
    const PeopleCase& c = GetParam();
    session.NewEncounter();
    session.ChooseType(c.type);
    for (Box box : c.ticks) {
        // Every tick must be accepted; a refused box means the case ticks a box its type does not
        // enable.
        ASSERT_TRUE(session.Panel().SetTicked(box, true)) << "Check" << CheckNumber(box) << " is enabled";
    }
    session.ViewEncounter();

    const WindowState& w = session.Window();
    EXPECT_EQ(w.ResultText, c.shown);
    EXPECT_EQ(session.Record().EncounterText, c.shown);
    // AllUsed catches a script that is too long, and a draw past the end of the script would fail
    // as well.
    EXPECT_TRUE(source.AllUsed()) << "every scripted draw, and no other, was made";
    EXPECT_EQ(session.State(), SessionState::Shown);
    EXPECT_EQ(w.Label2Caption, "Encounter Details");
    EXPECT_FALSE(w.ViewEnabled);
    EXPECT_TRUE(w.SaveEnabled && w.PrintEnabled);
    for (int number = 1; number <= BoxCount; ++number) {
        EXPECT_FALSE(session.Panel().IsTicked(BoxFromCheckNumber(number))) << "Check" << number;
        EXPECT_FALSE(session.Panel().IsEnabled(BoxFromCheckNumber(number))) << "Check" << number;
    }
}

// The Patron Two case picks the Rumor entry and stops after two draws, so a scripted reaction draw
// would leave AllUsed false.
INSTANTIATE_TEST_SUITE_P(
    Types, PeopleThroughSession,
    ::testing::Values(
        // Tens 2 + 1 = 3, units 1 - 1 clamped to 1: result 31; reaction 8 + 2 - 1 = 9.
        PeopleCase{"PatronOne",
                   "Patron One",
                   {Admin1, Naval, TermsArmy, TermsNavy, Population9Plus},
                   {1, 0, 7},
                   "Encounter: Barbarian.\r\nReaction: Intrigued."},
        // Tens 3, units 3 + 1 = 4: result 34; reaction 11 + 1 = 12.
        PeopleCase{"PatronTwo",
                   "Patron Two",
                   {Merchant, TermsMarines},
                   {2, 2, 10},
                   "Encounter: Police.\r\nReaction: Genuinely friendly."},
        // Tens 4 + 2 = 6, units 5 + 1 = 6: result 66, a rumour, so no reaction roll.
        PeopleCase{"PatronTwoRumour",
                   "Patron Two",
                   {Army, Marine, Noble, TermsScouts},
                   {3, 4},
                   "Encounter: Rumor\r\n"},
        // Result 34, quantity 9; reaction 8 + 2 - 1 = 9.
        PeopleCase{"Random",
                   "Random",
                   {TermsNavy, TermsScouts, Population9Plus},
                   {2, 3, 7, 7},
                   "Encounter: Tourists.\r\nQuantity: 9\r\nReaction: Intrigued.\r\nRemarks: +2 to UWP TL."}),
    [](const auto& info) { return std::string(info.param.name); });

// Two six-sided draws, as Counts shows, are made the moment Rumor is chosen.
TEST(RumorThroughSession, IsShownOnChoosingWithoutView) {
    ScriptedSource source{3, 4}; // result 45
    EncounterSession session(source, [] { return std::uint64_t{3}; });
    session.NewEncounter();
    session.ChooseType("Rumor");

    const WindowState& w = session.Window();
    EXPECT_EQ(w.ResultText, "Misleading background information.");
    EXPECT_EQ(source.Counts(), (std::vector<int>{6, 6}));
    // The record's text stays empty for a rumour, even though the window shows the rumour.
    EXPECT_EQ(session.Record().EncounterText, "");
    EXPECT_EQ(session.State(), SessionState::Shown);
    EXPECT_EQ(w.Label2Caption, "Encounter Details");
    EXPECT_FALSE(w.ViewEnabled);
    EXPECT_TRUE(w.SaveEnabled && w.PrintEnabled);
}

} // namespace
} // namespace mirabolt
