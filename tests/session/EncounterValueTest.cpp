/*
 * Checks that the value the session keeps for a shown encounter records its type, seed, ticked
 * boxes and generated parts, and that AppendText renders it as exactly the text of the result box.
 * The parameterised cases script the draws for each type, so the expected parts are known in
 * advance. The Animals test instead replays the same seed through Dice and FillAnimalRow to
 * rebuild the expected tables.
 */
#include "animals/AnimalEncounter.h"
#include "animals/MovementTable.h"
#include "session/EncounterSession.h"

#include "ScriptedSource.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace mirabolt {
namespace {

using enum Box;
using testing::ScriptedSource;

// What the session shows, as the value it rolled: its parts are what the generator drew, and its
// text rendering is the text the result box shows.
struct ValueCase {
    const char* name;
    std::string type;
    std::vector<Box> ticks;
    std::vector<int> draws;
    // The shape the type's descriptor must carry: People for the patron and random types, Rumour
    // and Animals for the others.
    EncounterShape shape;
    // As the cases fill it: entry, whether it is printed with its label, reaction, optional
    // quantity and remarks; quantity is given only for Random.
    PeopleParts people;
    std::string_view rumour;
    std::string_view message;
    std::string text; // the start of the text
};
void PrintTo(const ValueCase& c, std::ostream* out) {
    *out << c.name;
}

class EncounterValueOf : public ::testing::TestWithParam<ValueCase> {};

TEST_P(EncounterValueOf, ScriptedDrawsGiveThePartsAndTheirTextIsTheShownText) {
    const ValueCase& c = GetParam();
    ScriptedSource source(c.draws);
    EncounterSession session(source, [] { return std::uint64_t{77}; });
    session.NewEncounter();
    session.ChooseType(c.type);
    for (Box box : c.ticks) {
        ASSERT_TRUE(session.Panel().SetTicked(box, true));
    }
    session.ViewEncounter();
    // Fails if the session left a scripted draw unused.
    EXPECT_TRUE(source.AllUsed());

    const EncounterValue& value = session.Encounter();
    ASSERT_NE(value.Type, nullptr);
    EXPECT_EQ(value.Type->Caption, c.type);
    EXPECT_EQ(value.Type->Shape, c.shape);
    EXPECT_EQ(value.Seed, 77U);
    // The expected set is built from BoxesOf in the same way, so each tick is compared as the set
    // BoxesOf gives for it.
    BoxSet ticked;
    for (Box box : c.ticks) {
        ticked = ticked | BoxesOf(box);
    }
    EXPECT_EQ(value.Ticked.Bits, ticked.Bits);
    EXPECT_EQ(value.Parts->People, c.people);
    EXPECT_EQ(value.Parts->Rumour, c.rumour);
    EXPECT_EQ(value.Parts->Animals.Message, c.message);
    // None of these cases produces a table, not even AnimalWithoutTerrain, which shows only its
    // message.
    EXPECT_TRUE(value.Parts->Animals.Tables.empty());

    std::string text;
    // AppendText appends, so it starts from an empty string here.
    AppendText(text, value);
    EXPECT_EQ(text, session.Window().ResultText);
    EXPECT_EQ(text.substr(0, c.text.size()), c.text);
}

// The Rumour case picks the type "Rumor" and leaves the people parts empty. The unlabelled case
// shows that the label flag drops the "Encounter: " prefix. AnimalWithoutTerrain makes no draws at
// all.
INSTANTIATE_TEST_SUITE_P(
    Types, EncounterValueOf,
    ::testing::Values(
        // Tens 2 + 1 = 3, units 1 - 1 clamped to 1: result 31; reaction 8 + 2 - 1 = 9.
        ValueCase{"PatronOne",
                  "Patron One",
                  {Admin1, Naval, TermsArmy, TermsNavy, Population9Plus},
                  {1, 0, 7},
                  EncounterShape::People,
                  {"Barbarian.", true, "Intrigued.", std::nullopt, ""},
                  "",
                  "",
                  "Encounter: Barbarian.\r\nReaction: Intrigued."},
        // Result 41: the entry printed without the encounter label; reaction 1.
        ValueCase{"PatronOneUnlabelled",
                  "Patron One",
                  {},
                  {3, 0, 0},
                  EncounterShape::People,
                  {"Underworld Leader.", false, "Violent. Immediate attack.", std::nullopt, ""},
                  "",
                  "",
                  "Underworld Leader.\r\nReaction: Violent. Immediate attack."},
        // Result 66, a rumour: no reaction roll, no reaction part.
        ValueCase{"PatronTwoRumour",
                  "Patron Two",
                  {Army, Marine, Noble, TermsScouts},
                  {3, 4},
                  EncounterShape::People,
                  {"Rumor", true, "", std::nullopt, ""},
                  "",
                  "",
                  "Encounter: Rumor\r\n"},
        // Result 34, quantity 9; reaction 8 + 2 - 1 = 9.
        ValueCase{"Random",
                  "Random",
                  {TermsNavy, TermsScouts, Population9Plus},
                  {2, 3, 7, 7},
                  EncounterShape::People,
                  {"Tourists.", true, "Intrigued.", 9, "+2 to UWP TL."},
                  "",
                  "",
                  "Encounter: Tourists.\r\nQuantity: 9\r\nReaction: Intrigued.\r\nRemarks: +2 to UWP TL."},
        // Result 53: no remarks.
        ValueCase{"RandomWithoutRemarks",
                  "Random",
                  {},
                  {4, 2, 0, 7},
                  EncounterShape::People,
                  {"Religious Group.", true, "Interested.", 2, ""},
                  "",
                  "",
                  "Encounter: Religious Group.\r\nQuantity: 2\r\nReaction: Interested.\r\n"},
        // Result 45.
        ValueCase{"Rumour",
                  "Rumor",
                  {},
                  {3, 4},
                  EncounterShape::Rumour,
                  {},
                  "Misleading background information.",
                  "",
                  "Misleading background information."},
        ValueCase{"AnimalWithoutTerrain",
                  "Animal",
                  {Size9Plus},
                  {},
                  EncounterShape::Animals,
                  {},
                  "",
                  "No terrain type selected.",
                  "No terrain type selected.\r\n\r\nQuorvane Mirabolt (V1)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each table of the value holds its terrain and the six rows drawn for it: the same rows as filling
// them from the same draws one by one.
TEST(EncounterValueOfAnimals, TablesHoldTheRowsDrawnForEachTerrainInOrder) {
    // A real source seeded with 505, so the expected tables can only be had by replaying that
    // seed.
    Xoshiro256Source source;
    EncounterSession session(source, [] { return std::uint64_t{505}; });
    session.NewEncounter();
    session.ChooseType("Animal");
    for (Box box : {Swamp, Beach, Size9Plus}) {
        session.Panel().SetTicked(box, true);
    }
    session.ViewEncounter();
    const EncounterValue& value = session.Encounter();

    // The replay needs no session: a source seeded the same way, and a panel with only Size9Plus
    // ticked so that WorldModifier gives the session's value.
    Xoshiro256Source replay;
    replay.Seed(505);
    Dice dice(replay);
    ModifierPanel world;
    world.SetEnabled(Size9Plus, true);
    world.SetTicked(Size9Plus, true);
    std::vector<AnimalTable> expected;
    // Entries 0 and 21 must be Beach and Swamp, as the checks below confirm. They are filled in
    // that order because draws are taken one after another, and swapping the two would change both
    // tables.
    for (const TerrainRow* terrain : {&TerrainTable[0], &TerrainTable[21]}) {
        AnimalTable& table = expected.emplace_back();
        table.Terrain = terrain->Key;
        const TableContext context{terrain->TypeDM, terrain->SizeDM, MovementGroupOf(terrain->Key),
                                   WorldModifier(world)};
        // Die faces 1 to 6 fill Rows[0] to Rows[5].
        for (int die = 1; die <= 6; ++die) {
            FillAnimalRow(table.Rows[static_cast<std::size_t>(die - 1)], die, context, dice);
        }
    }
    ASSERT_EQ(value.Parts->Animals.Tables.size(), 2U);
    EXPECT_EQ(value.Parts->Animals.Tables[0].Terrain, "BEACH");
    EXPECT_EQ(value.Parts->Animals.Tables[1].Terrain, "SWAMP");
    EXPECT_EQ(value.Parts->Animals.Tables, expected);
    // Five acknowledgement entries are kept, and no message is set when at least one terrain was
    // ticked.
    EXPECT_EQ(value.Parts->Animals.Acknowledgement.size(), 5U);
    EXPECT_TRUE(value.Parts->Animals.Message.empty());
    std::string text;
    AppendText(text, value);
    EXPECT_EQ(text, session.Window().ResultText);
}

} // namespace
} // namespace mirabolt
