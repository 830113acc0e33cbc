#include "animals/AnimalEncounter.h"
#include "animals/TerrainTable.h"

#include "ScriptedSource.h"
#include "TickedPanel.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace mirabolt {
namespace {

using testing::ScriptedSource;
using testing::TickedPanel;

const std::string Heading =
    "DIE\tANIMAL\t\t\tATTRIBUTES      WEIGHT  HITS    WOUNDS  WEAPONS     \tARMOR       \tCHARACTERISTICS";
const std::string Blank(12, ' ');

std::vector<Box> AllTerrains() {
    std::vector<Box> boxes;
    for (int number = CheckNumber(Box::Beach); number <= CheckNumber(Box::Swamp); ++number) {
        boxes.push_back(BoxFromCheckNumber(number));
    }
    return boxes;
}

// The text split at every CR LF; a bare CR or LF stays inside its line and shows up there.
std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find("\r\n"); end != std::string_view::npos; end = text.find("\r\n", start)) {
        lines.emplace_back(text.substr(start, end - start));
        start = end + 2;
    }
    lines.emplace_back(text.substr(start));
    return lines;
}

EncounterRecord Generate(const ModifierPanel& panel, RandomSource& source) {
    Dice dice(source);
    EncounterRecord record;
    animal(record, panel, dice);
    AppendAcknowledgement(record);
    return record;
}

struct TerrainCase {
    Box box;
    const char* key;
    int typeDM;
    int sizeDM;
};

// clang-format off
const TerrainCase TerrainCases[] = {
    {Box::Beach,    "BEACH",    +3, +2}, {Box::Broken,   "BROKEN",   -3, -3}, {Box::Bottom,   "BOTTOM",   -4,  0},
    {Box::Cave,     "CAVE",     -4, +1}, {Box::Chasm,    "CHASM",    -1, -3}, {Box::Clear,    "CLEAR",    +3,  0},
    {Box::Crater,   "CRATER",    0, -1}, {Box::Depths,   "DEPTHS",   +2, +4}, {Box::Desert,   "DESERT",   +3, -3},
    {Box::Forest,   "FOREST",   -4, -4}, {Box::Jungle,   "JUNGLE",   -3, -2}, {Box::Marsh,    "MARSH",     0, -1},
    {Box::Mountain, "MOUNTAIN",  0,  0}, {Box::Prairie,  "PRAIRIE",  +4,  0}, {Box::River,    "RIVER",    +1, +1},
    {Box::Rough,    "ROUGH",     0,  0}, {Box::Ruins,    "RUINS",    -3,  0}, {Box::Sargasso, "SARGASSO", -4, -2},
    {Box::SeaCave,  "SEA CAVE", -2,  0}, {Box::Shallows, "SHALLOWS", +2, +2}, {Box::Surface,  "SURFACE",  +2, +3},
    {Box::Swamp,    "SWAMP",    -2, +4},
};
// clang-format on

TEST(TerrainTable, HoldsEveryTerrainBoxInOrderWithItsKeyAndModifiers) {
    ASSERT_EQ(std::size(TerrainCases), TerrainTable.size());
    for (std::size_t i = 0; i < TerrainTable.size(); ++i) {
        const TerrainRow& row = TerrainTable[i];
        const TerrainCase& expected = TerrainCases[i];
        EXPECT_EQ(row.TerrainBox, expected.box) << i;
        EXPECT_EQ(row.Key, expected.key) << i;
        EXPECT_EQ(row.TypeDM, expected.typeDM) << expected.key;
        EXPECT_EQ(row.SizeDM, expected.sizeDM) << expected.key;
    }
}

// A chaser pack of 12 flying over a beach: every roll of a row, in the order they are drawn, and the
// line they make. The flyer's -5 and the beach's +2 take a weight roll of 11 down to 8.
TEST(AnimalRowLine, DrawsEveryRollInOrderAndJoinsTheFields) {
    ScriptedSource source{6, 9, 11, 10, 20, 4, 13, 7, 2, 16, 1, 0};
    Dice dice(source);
    AnimalRow row;
    FillAnimalRow(row, 6, TableContext{0, +2, MovementGroup::Beach, 0}, dice);
    std::string line;
    AppendRowLine(line, row);
    EXPECT_EQ(
        line,
        "6\t12 Chaser(s)       \tFlyer     \t200kg  \t25/7\t13\tStinger        \t2 Rigid \tMR  F5  S0\r\n");
    // behaviour, count, movement, weight, hits, hits, weapon, damage, wound modifier, armour, flee, speed
    EXPECT_EQ(source.Counts(), (std::vector<int>{12, 18, 12, 19, 30, 18, 20, 18, 6, 20, 6, 6}));
    EXPECT_TRUE(source.AllUsed());
}

TEST(AnimalRowLine, WaterAmphibianWeighsByTerrainAlone) {
    // Depths (SizeDM +4), movement 6: the weight roll of 3 becomes 7.
    ScriptedSource source{0, 5, 2, 0, 0, 0, 0, 0, 0, 0};
    Dice dice(source);
    AnimalRow row;
    FillAnimalRow(row, 2, TableContext{0, +4, MovementGroup::Water, 0}, dice);
    EXPECT_EQ(row.Movement, "Amphibian ");
    EXPECT_EQ(row.Weight, "100kg  ");
}

struct EncounterCase {
    const char* name;
    std::vector<Box> boxes;
    std::vector<std::string> keys; // the tables expected, in order
};

class WholeEncounter : public ::testing::TestWithParam<EncounterCase> {};

// Tables (heading, empty line, column headings, six rows, empty line) in terrain order, or the
// no-terrain line and an empty line; then five acknowledgement lines separated by empty lines, the
// last without a line break.
TEST_P(WholeEncounter, HasItsTablesInOrderThenTheAcknowledgement) {
    Xoshiro256Source source(11);
    const EncounterRecord record = Generate(TickedPanel(GetParam().boxes), source);
    const std::vector<std::string> lines = Lines(record.EncounterText);

    std::size_t at = 0;
    auto next = [&]() -> const std::string& {
        static const std::string pastTheEnd = "<past the end>";
        return at < lines.size() ? lines[at++] : pastTheEnd;
    };
    if (GetParam().keys.empty()) {
        EXPECT_EQ(next(), "No terrain type selected.");
        EXPECT_EQ(next(), "");
    }
    for (const std::string& key : GetParam().keys) {
        EXPECT_EQ(next(), "ENCOUNTER TABLE, " + key + " TERRAIN");
        EXPECT_EQ(next(), "");
        EXPECT_EQ(next(), Heading);
        for (int die = 1; die <= 6; ++die) {
            EXPECT_EQ(next().substr(0, 2), std::to_string(die) + "\t") << key;
        }
        EXPECT_EQ(next(), "");
    }
    ASSERT_EQ(lines.size() - at, 9U) << "five acknowledgement lines and the four empty lines between them";
    EXPECT_NE(lines[at].find("Quorvane Mirabolt (V1)"), std::string::npos) << lines[at];
    for (std::size_t i = at; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].empty(), (i - at) % 2 == 1) << "line " << i << ": " << lines[i];
        EXPECT_EQ(lines[i].find_first_of("\r\n\t"), std::string::npos) << lines[i];
    }
}

std::vector<std::string> AllKeys() {
    std::vector<std::string> keys;
    for (const TerrainCase& terrain : TerrainCases) {
        keys.emplace_back(terrain.key);
    }
    return keys;
}

INSTANTIATE_TEST_SUITE_P(
    Ticks, WholeEncounter,
    ::testing::Values(EncounterCase{"NoTerrain", {}, {}},
                      EncounterCase{"WorldBoxesAlone",
                                    {Box::Size9Plus, Box::Size4Or5, Box::Size3Minus, Box::Atmosphere8Plus,
                                     Box::Atmosphere5Minus},
                                    {}},
                      EncounterCase{"SwampTickedBeforeBeach", {Box::Swamp, Box::Beach}, {"BEACH", "SWAMP"}},
                      EncounterCase{"SeaCave", {Box::SeaCave, Box::Size3Minus}, {"SEA CAVE"}},
                      EncounterCase{"AllTerrains", AllTerrains(), AllKeys()}),
    [](const auto& info) { return std::string(info.param.name); });

struct Field {
    std::size_t column;
    std::string text;
};

// The line's TAB-separated fields with the column each starts at when tabs stop every 8 characters.
std::vector<Field> FieldsAtTabStops(std::string_view line) {
    std::vector<Field> fields{{0, ""}};
    std::size_t column = 0;
    for (char ch : line) {
        if (ch == '\t') {
            column = (column / 8 + 1) * 8;
            fields.push_back({column, ""});
        } else {
            fields.back().text.push_back(ch);
            ++column;
        }
    }
    return fields;
}

std::string ExpandTabs(std::string_view line) {
    std::string expanded;
    for (const Field& field : FieldsAtTabStops(line)) {
        expanded.resize(field.column, ' ');
        expanded += field.text;
    }
    return expanded;
}

constexpr std::array<std::size_t, 9> Columns{0, 8, 32, 48, 56, 64, 72, 88, 104};

TEST(TableLayout, ColumnHeadingsStandAtTheirColumns) {
    const std::string expanded = ExpandTabs(Heading);
    const std::array<std::string_view, 8> names{"ANIMAL", "ATTRIBUTES", "WEIGHT", "HITS",
                                                "WOUNDS", "WEAPONS",    "ARMOR",  "CHARACTERISTICS"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(expanded.find(names[i]), Columns[i + 1]) << names[i];
    }
}

// Every terrain under four world settings and many seeds: every field of every row starts under its
// heading and ends before the next column.
TEST(TableLayout, EveryFieldOfEveryRowStandsUnderItsHeading) {
    const std::array<std::vector<Box>, 4> worlds{{{},
                                                  {Box::Size3Minus, Box::Atmosphere8Plus},
                                                  {Box::Size9Plus, Box::Atmosphere5Minus},
                                                  {Box::Size4Or5}}};
    std::size_t rows = 0;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        std::vector<Box> boxes = AllTerrains();
        const std::vector<Box>& world = worlds[seed % worlds.size()];
        boxes.insert(boxes.end(), world.begin(), world.end());
        Xoshiro256Source source(seed);
        const EncounterRecord record = Generate(TickedPanel(boxes), source);
        for (const std::string& line : Lines(record.AnimalTablesText)) {
            if (line.empty() || line[0] < '1' || line[0] > '6') {
                continue;
            }
            ++rows;
            const std::vector<Field> fields = FieldsAtTabStops(line);
            ASSERT_EQ(fields.size(), Columns.size()) << line;
            for (std::size_t i = 0; i < fields.size(); ++i) {
                ASSERT_EQ(fields[i].column, Columns[i])
                    << "field " << i << " of seed " << seed << ": " << line;
                if (i + 1 < fields.size()) {
                    ASSERT_LT(fields[i].column + fields[i].text.size(), Columns[i + 1]) << line;
                }
            }
        }
    }
    EXPECT_EQ(rows, 200U * 22U * 6U);
}

// Every draw lands a third of the way up its range: the movement value is 5 in every row, which
// makes bottom dwellers amphibians and leaves land rows without a movement.
class ThirdSource final : public RandomSource {
  public:
    int Below(int count) override { return count / 3; }
    void Seed(std::uint64_t) override {}
};

TEST(TableMovement, IsBlankAgainForEveryTable) {
    ThirdSource source;
    const EncounterRecord record = Generate(TickedPanel({Box::Bottom, Box::Clear}), source);
    const std::vector<std::string> lines = Lines(record.AnimalTablesText);
    ASSERT_EQ(lines.size(), 21U); // two tables of ten lines, then what follows the last CR LF
    for (std::size_t row = 0; row < 6; ++row) {
        EXPECT_EQ(FieldsAtTabStops(lines[3 + row])[2].text, "Amphibian ") << lines[3 + row];
        EXPECT_EQ(FieldsAtTabStops(lines[13 + row])[2].text, Blank) << lines[13 + row];
    }
    for (const AnimalRow& row : record.Rows) {
        EXPECT_EQ(row.Movement, Blank);
    }
}

} // namespace
} // namespace mirabolt
