/*
 * Tests the session's states Start, Choosing, Modifying and Shown, and what the window state and
 * modifier panel offer in each. A ScriptedSource that answers every draw with 0 lets any type be
 * generated, and its Seeds and Counts logs show when the session reseeds and draws. The helpers
 * turn the panel and window into sets of check and label numbers, so a whole configuration
 * compares in one expectation. ChoosingAType lists, for each type, exactly which boxes and group
 * labels it enables.
 */
#include "session/EncounterSession.h"

#include "ScriptedSource.h"

#include <gtest/gtest.h>

#include <set>

namespace mirabolt {
namespace {

using testing::ScriptedSource;

// The list items the session offers after New Encounter, in this order.
const std::vector<std::string> AllTypes{"Patron One", "Patron Two", "Random", "Rumor", "Animal"};

// Walks the check numbers 1 to BoxCount through BoxFromCheckNumber, so the result uses the same
// numbers as TypeCase::checks.
std::set<int> EnabledChecks(const ModifierPanel& panel) {
    std::set<int> enabled;
    for (int number = 1; number <= BoxCount; ++number) {
        if (panel.IsEnabled(BoxFromCheckNumber(number))) {
            enabled.insert(number);
        }
    }
    return enabled;
}

std::set<int> TickedChecks(const ModifierPanel& panel) {
    std::set<int> ticked;
    for (int number = 1; number <= BoxCount; ++number) {
        if (panel.IsTicked(BoxFromCheckNumber(number))) {
            ticked.insert(number);
        }
    }
    return ticked;
}

// Gives label numbers rather than group indices, so they can be compared with TypeCase::labels
// directly.
std::set<int> EnabledGroupLabels(const WindowState& window) {
    std::set<int> labels;
    for (int group = 0; group < GroupCount; ++group) {
        if (window.GroupLabelEnabled[static_cast<std::size_t>(group)]) {
            labels.insert(group + 3); // Label3 .. Label7
        }
    }
    return labels;
}

// Inclusive at both ends; empty when first is greater than last.
std::set<int> Range(int first, int last) {
    std::set<int> numbers;
    for (int n = first; n <= last; ++n) {
        numbers.insert(n);
    }
    return numbers;
}

class SessionTest : public ::testing::Test {
  protected:
    // Enough zero draws for any one encounter of these tests.
    SessionTest() : source(std::vector<int>(2000, 0)), session(source, [] { return std::uint64_t{7}; }) {}

    // The return value of SetTicked is ignored: disabled boxes refuse the tick, so only the
    // enabled ones end up ticked.
    void TickAllEnabled() {
        for (int number = 1; number <= BoxCount; ++number) {
            session.Panel().SetTicked(BoxFromCheckNumber(number), true);
        }
    }

    ScriptedSource source;
    EncounterSession session;
};

TEST_F(SessionTest, StartShowsThePictureAndOffersOnlyNewEncounterAndQuit) {
    const WindowState& w = session.Window();
    EXPECT_EQ(session.State(), SessionState::Start);
    EXPECT_TRUE(w.PictureShown);
    EXPECT_FALSE(w.Label1Enabled);
    EXPECT_FALSE(w.ListEnabled);
    EXPECT_TRUE(w.ListItems.empty());
    EXPECT_FALSE(w.ViewEnabled || w.SaveEnabled || w.PrintEnabled);
    EXPECT_TRUE(EnabledChecks(session.Panel()).empty());
    EXPECT_TRUE(EnabledGroupLabels(w).empty());
    EXPECT_EQ(w.Label2Caption, "Instructions");
    // At Start the result box holds one space and a CRLF, not an empty string.
    EXPECT_EQ(w.ResultText, " \r\n");
    EXPECT_TRUE(source.Seeds().empty()) << "no roll and no reseed before the first New Encounter";
}

TEST_F(SessionTest, NewEncounterReseedsHidesThePictureAndOffersTheFiveTypes) {
    session.NewEncounter();
    const WindowState& w = session.Window();
    EXPECT_EQ(session.State(), SessionState::Choosing);
    // NewEncounter reseeds exactly once, with the provider's value.
    EXPECT_EQ(source.Seeds(), std::vector<std::uint64_t>{7});
    EXPECT_FALSE(w.PictureShown);
    EXPECT_TRUE(w.Label1Enabled);
    EXPECT_TRUE(w.ListEnabled);
    EXPECT_EQ(w.ListItems, AllTypes);
    EXPECT_FALSE(w.ViewEnabled || w.SaveEnabled || w.PrintEnabled);
    EXPECT_TRUE(EnabledChecks(session.Panel()).empty());
    EXPECT_EQ(w.Label2Caption, "Instructions");
    EXPECT_EQ(w.ResultText, "Select type of encounter.");
}

// name gives the test its name; labels and checks are the group label numbers and check numbers
// the type must enable, no more and no fewer.
struct TypeCase {
    const char* name;
    std::string type;
    std::set<int> labels;
    std::set<int> checks;
};
// Gives a readable parameter in failure messages instead of a byte dump.
void PrintTo(const TypeCase& c, std::ostream* out) {
    *out << c.type;
}

class ChoosingAType : public SessionTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(ChoosingAType, EnablesExactlyThatTypesLabelsAndBoxes) {
    const TypeCase& c = GetParam();
    session.NewEncounter();
    session.ChooseType(c.type);
    const WindowState& w = session.Window();
    EXPECT_EQ(EnabledChecks(session.Panel()), c.checks);
    EXPECT_EQ(EnabledGroupLabels(w), c.labels);
    EXPECT_EQ(w.ListItems, std::vector<std::string>{c.type});
    EXPECT_FALSE(w.ListEnabled);
    EXPECT_FALSE(w.Label1Enabled);
    EXPECT_EQ(session.Record().EncounterType, c.type);
    // Rumor skips Modifying: choosing it shows the result at once, so there is nothing to View.
    if (c.type == "Rumor") {
        EXPECT_EQ(session.State(), SessionState::Shown);
        EXPECT_FALSE(w.ViewEnabled);
        EXPECT_TRUE(w.SaveEnabled && w.PrintEnabled);
        EXPECT_EQ(w.Label2Caption, "Encounter Details");
    } else {
        EXPECT_EQ(session.State(), SessionState::Modifying);
        EXPECT_TRUE(w.ViewEnabled);
        EXPECT_FALSE(w.SaveEnabled || w.PrintEnabled);
        EXPECT_EQ(w.Label2Caption, "Instructions");
        EXPECT_EQ(w.ResultText,
                  "Select Encounter Modification variables. Select View Encounter when complete.");
    }
}

std::set<int> Union(std::set<int> a, const std::set<int>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

// For example, Patron One enables checks 3, 4, 6, 7, 17 and 8 to 11, nine boxes. Animal enables 12
// to 16 and 18 to 39 but not 17. Rumor enables nothing.
INSTANTIATE_TEST_SUITE_P(
    Types, ChoosingAType,
    ::testing::Values(
        TypeCase{"PatronOne", "Patron One", {3, 4, 5, 6}, Union({3, 4, 6, 7, 17}, Range(8, 11))},
        TypeCase{"PatronTwo", "Patron Two", {3, 5, 6}, Union({1, 2, 3, 5, 17}, Range(8, 11))},
        TypeCase{"Random", "Random", {5, 6}, Union({17}, Range(8, 11))}, TypeCase{"Rumor", "Rumor", {}, {}},
        TypeCase{"Animal", "Animal", {6, 7}, Union(Range(12, 16), Range(18, 39))}),
    [](const auto& info) { return std::string(info.param.name); });

// Three ignored cases: a choice at Start, a name that is not in the list, and a second choice once
// the list is disabled.
TEST_F(SessionTest, ChoosingIsIgnoredOutsideTheChoosingState) {
    session.ChooseType("Random"); // Start: the list is empty and disabled
    EXPECT_EQ(session.State(), SessionState::Start);
    session.NewEncounter();
    session.ChooseType("Dragons"); // not an item of the list
    EXPECT_EQ(session.State(), SessionState::Choosing);
    session.ChooseType("Random");
    session.ChooseType("Animal"); // the list is disabled now
    EXPECT_EQ(session.Record().EncounterType, "Random");
    EXPECT_EQ(session.State(), SessionState::Modifying);
}

// Admin1 is not among Random's boxes, while TermsNavy is check 10, inside Random's range of 8 to
// 11.
TEST_F(SessionTest, DisabledBoxesCannotBeTicked) {
    session.NewEncounter();
    session.ChooseType("Random");
    EXPECT_FALSE(session.Panel().SetTicked(Box::Admin1, true));
    EXPECT_TRUE(session.Panel().SetTicked(Box::TermsNavy, true));
    EXPECT_EQ(TickedChecks(session.Panel()), std::set<int>{10});
}

// Two seeds, one for each New Encounter, even though the first encounter was never viewed.
TEST_F(SessionTest, NewEncounterWhileModifyingForgetsTheTypeAndEveryTick) {
    session.NewEncounter();
    session.ChooseType("Animal");
    TickAllEnabled();
    session.NewEncounter();
    EXPECT_EQ(session.State(), SessionState::Choosing);
    EXPECT_EQ(session.Record().EncounterType, "");
    EXPECT_TRUE(TickedChecks(session.Panel()).empty());
    EXPECT_TRUE(EnabledChecks(session.Panel()).empty());
    EXPECT_EQ(session.Window().ListItems, AllTypes);
    EXPECT_EQ(source.Seeds().size(), 2U);
}

// The rise in ResultVersion shows the box was rewritten; viewing also unticks and disables every
// box and hides the group labels.
TEST_F(SessionTest, ViewShowsTheResultAndUnticksAndDisablesEveryBox) {
    session.NewEncounter();
    session.ChooseType("Animal");
    TickAllEnabled();
    const auto versionBefore = session.Window().ResultVersion;
    session.ViewEncounter();
    const WindowState& w = session.Window();
    EXPECT_EQ(session.State(), SessionState::Shown);
    EXPECT_FALSE(w.ViewEnabled);
    EXPECT_TRUE(w.SaveEnabled && w.PrintEnabled);
    EXPECT_EQ(w.Label2Caption, "Encounter Details");
    EXPECT_EQ(w.ResultText, session.Record().EncounterText);
    EXPECT_GT(w.ResultVersion, versionBefore);
    EXPECT_TRUE(TickedChecks(session.Panel()).empty());
    EXPECT_TRUE(EnabledChecks(session.Panel()).empty());
    EXPECT_TRUE(EnabledGroupLabels(w).empty());
    EXPECT_EQ(w.ListItems, std::vector<std::string>{"Animal"});
}

// Counts grows by one entry for each draw, so an unchanged size means the second View drew
// nothing.
TEST_F(SessionTest, ViewIsGeneratedOnlyOncePerEncounter) {
    session.NewEncounter();
    session.ViewEncounter(); // Choosing: View is disabled
    EXPECT_EQ(session.State(), SessionState::Choosing);
    session.ChooseType("Patron One");
    session.ViewEncounter();
    const auto shown = session.Window().ResultVersion;
    const auto drawsAfterFirst = source.Counts().size();
    session.ViewEncounter();
    EXPECT_EQ(session.Window().ResultVersion, shown);
    EXPECT_EQ(source.Counts().size(), drawsAfterFirst);
}

// New Encounter resets the record in place; whatever an encounter of any type wrote, nothing of it
// may survive into the next.
class NewEncounterAfterAType : public SessionTest, public ::testing::WithParamInterface<std::string> {};

// The ASSERT makes sure the encounter changed the record; without it, equality after reset would
// prove nothing.
TEST_P(NewEncounterAfterAType, LeavesTheRecordAsAFreshOne) {
    session.NewEncounter();
    session.ChooseType(GetParam());
    TickAllEnabled();
    session.ViewEncounter();
    ASSERT_FALSE(session.Record() == EncounterRecord{}) << "the encounter wrote nothing to reset";
    session.NewEncounter();
    EXPECT_TRUE(session.Record() == EncounterRecord{});
}

// Test names may not hold spaces, so they are removed from the type captions.
INSTANTIATE_TEST_SUITE_P(Types, NewEncounterAfterAType, ::testing::ValuesIn(AllTypes), [](const auto& info) {
    std::string name = info.param;
    std::erase(name, ' ');
    return name;
});

// Rumor goes straight to Shown, so this checks that New Encounter from Shown turns Save and Print
// off again.
TEST_F(SessionTest, NewEncounterFromShownStartsAfresh) {
    session.NewEncounter();
    session.ChooseType("Rumor");
    session.NewEncounter();
    const WindowState& w = session.Window();
    EXPECT_EQ(session.State(), SessionState::Choosing);
    EXPECT_FALSE(w.SaveEnabled || w.PrintEnabled || w.ViewEnabled);
    EXPECT_EQ(w.Label2Caption, "Instructions");
    EXPECT_EQ(w.ListItems, AllTypes);
}

} // namespace
} // namespace mirabolt
