/*
 * Drives an EncounterSession with a real Xoshiro256Source through Animal encounters and checks how
 * the result text is laid out. Each ticked terrain gets its own table, with parts joined by CRLF,
 * and the acknowledgement comes after them; when no terrain is ticked, the no-terrain line comes
 * first instead.
 */
#include "session/EncounterSession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirabolt {
namespace {

// Each search restarts one character after the last match, so overlapping occurrences are counted
// too.
std::size_t Occurrences(const std::string& text, const std::string& piece) {
    std::size_t count = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) {
        ++count;
    }
    return count;
}

class AnimalThroughSession : public ::testing::Test {
  protected:
    // The seed provider gives 5 every time, so each encounter starts from the same seed.
    AnimalThroughSession() : session(source, [] { return std::uint64_t{5}; }) {}

    // Runs a whole cycle: new encounter, Animal, ticks, view. The reference points into the window
    // state, so the next View replaces what it shows.
    const std::string& View(const std::vector<Box>& ticks) {
        session.NewEncounter();
        session.ChooseType("Animal");
        for (Box box : ticks) {
            session.Panel().SetTicked(box, true);
        }
        session.ViewEncounter();
        return session.Window().ResultText;
    }

    Xoshiro256Source source;
    EncounterSession session;
};

TEST_F(AnimalThroughSession, ViewShowsTheTickedTerrainsTablesThenTheAcknowledgement) {
    // Beach is ticked after Swamp but comes out first, so tables follow the session's own terrain
    // order, not the order of ticking; the size box adds no table.
    const std::string& text = View({Box::Swamp, Box::Size3Minus, Box::Beach});
    // rfind from position 0 equal to 0 is a starts-with check.
    EXPECT_EQ(text.rfind("ENCOUNTER TABLE, BEACH TERRAIN\r\n\r\nDIE\tANIMAL\t", 0), 0U) << text;
    EXPECT_EQ(Occurrences(text, "ENCOUNTER TABLE, "), 2U);
    const std::size_t swamp = text.find("\r\n\r\nENCOUNTER TABLE, SWAMP TERRAIN\r\n\r\nDIE\t");
    const std::size_t acknowledgement = text.find("\r\n\r\nQuorvane Mirabolt (V1)");
    ASSERT_NE(swamp, std::string::npos);
    ASSERT_NE(acknowledgement, std::string::npos);
    EXPECT_LT(swamp, acknowledgement);
    EXPECT_NE(text.back(), '\n');
}

TEST_F(AnimalThroughSession, NoTerrainShowsTheNoTerrainLineThenTheAcknowledgement) {
    const std::string& text = View({Box::Size9Plus});
    EXPECT_EQ(text.rfind("No terrain type selected.\r\n\r\nQuorvane Mirabolt (V1)", 0), 0U) << text;
}

// The first encounter's two tables must be gone from the second encounter's text, not appended to
// it.
TEST_F(AnimalThroughSession, NextEncounterShowsOnlyItsOwnTables) {
    View({Box::Desert, Box::Forest});
    const std::string& text = View({Box::Ruins});
    EXPECT_EQ(Occurrences(text, "ENCOUNTER TABLE, "), 1U);
    EXPECT_EQ(Occurrences(text, "Quorvane Mirabolt (V1)"), 1U);
    EXPECT_EQ(text.rfind("ENCOUNTER TABLE, RUINS TERRAIN\r\n", 0), 0U);
}

} // namespace
} // namespace mirabolt
