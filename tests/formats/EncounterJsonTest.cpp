/*
 * Checks that the JSON line for a rolled encounter takes every member except "text" from the
 * encounter value, and checks the rule that turns CR LF text into lines. Each case opens a session
 * with a fixed seed, picks a type, ticks boxes and views the encounter. The value is then rendered
 * twice, once with the usual labels and once with OtherWords, and each rendering goes through its
 * own JsonLinesWriter. Cutting the "text" member out of both lines must leave equal strings.
 */
#include "formats/EncounterJson.h"
#include "formats/LineEnds.h"
#include "session/EncounterSession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirabolt {
namespace {

// The labels of the text, every one changed: a rendering of the same value in other words.
constexpr TextLabels OtherWords{"Met: ", "How many: ", "Mood: ", "Notes: ", "TABLE OF ", " LAND"};

// One encounter type and the boxes ticked before viewing; name labels the case both in PrintTo and
// in the generated test name.
struct JsonCase {
    const char* name;
    std::string type;
    std::vector<Box> ticks;
    bool labelled; // whether the text has a label to change
};
// gtest prints a parameter through this overload, so a failure shows the case name instead of the
// struct's raw bytes.
void PrintTo(const JsonCase& c, std::ostream* out) {
    *out << c.name;
}

// Every field gets a fixed name, with "kind" standing for the type, so the expected line can be
// written literally whatever the encounter's type is.
JsonNames Names() {
    JsonNames names{"kind", {"a", "b", "c", "d", "e"}, {}};
    for (int number = 1; number <= BoxCount; ++number) {
        // Numbers run from 1 to BoxCount, so Boxes needs BoxCount + 1 slots, and slot 0 is left as
        // the empty braces made it.
        names.Boxes[static_cast<std::size_t>(number)] = "box" + std::to_string(number);
    }
    return names;
}

// A line without its "text" member: the seed, the type, the modifiers and the parts.
std::string WithoutText(const std::string& line) {
    // The needle ,"text":" is 9 characters, so the search for the end begins just inside the
    // value. For {"seed":"42","text":"X","m":1} the cut takes out ,"text":"X" and leaves
    // {"seed":"42","m":1}.
    const std::size_t start = line.find(",\"text\":\"");
    const std::size_t end = line.find("\",\"", start + 9);
    // A line without the member turns into a marker that contains the line, so a failed comparison
    // shows what was written.
    if (start == std::string::npos || end == std::string::npos) {
        return "<no text member in " + line + ">";
    }
    return line.substr(0, start) + line.substr(end + 1);
}

class JsonOfValue : public ::testing::TestWithParam<JsonCase> {};

// The parts come from the value, not from its text: other labels change "text" alone.
TEST_P(JsonOfValue, OtherWordsInTheTextLeaveTheOtherMembersAsTheyAre) {
    const JsonCase& c = GetParam();
    Xoshiro256Source source;
    // The seed lambda always gives 42, which is why the line is expected to hold "seed":"42".
    EncounterSession session(source, [] { return std::uint64_t{42}; });
    session.NewEncounter();
    session.ChooseType(c.type);
    for (Box box : c.ticks) {
        session.Panel().SetTicked(box, true);
    }
    // The boxes are ticked before ViewEncounter, and the value is read only after that call.
    session.ViewEncounter();
    const EncounterValue& value = session.Encounter();

    std::string usual;
    AppendText(usual, value);
    std::string other;
    AppendText(other, value, OtherWords);

    // Each rendering gets a separate writer and output string, so the two Append calls do not
    // share a writer.
    JsonLinesWriter writer(Names(), LineEnds::Lf);
    std::string usualLine;
    writer.Append(usualLine, value, usual);
    JsonLinesWriter otherWriter(Names(), LineEnds::Lf);
    std::string otherLine;
    otherWriter.Append(otherLine, value, other);

    std::string usualText;
    AppendAsLines(usualText, usual, LineEnds::Lf);
    // Only the first line of the text is looked for, and it must appear unchanged inside the JSON
    // line.
    EXPECT_NE(usualLine.find(usualText.substr(0, usualText.find('\n'))), std::string::npos) << usualLine;
    EXPECT_EQ(usual != other, c.labelled) << "the other words are used";
    EXPECT_EQ(WithoutText(usualLine), WithoutText(otherLine));
    // The type is written under the name Names() gives it, "kind", and never as c.type.
    EXPECT_NE(usualLine.find("\"seed\":\"42\",\"type\":\"kind\""), std::string::npos) << usualLine;
    EXPECT_TRUE(usualLine.ends_with("}\n"));
}

// Rumour and AnimalWithoutTerrain are not labelled: for them the usual and the OtherWords
// renderings must come out equal.
INSTANTIATE_TEST_SUITE_P(Types, JsonOfValue,
                         ::testing::Values(JsonCase{"PatronOne", "Patron One", {Box::Admin1}, true},
                                           JsonCase{"PatronTwo", "Patron Two", {Box::Army}, true},
                                           JsonCase{"Random", "Random", {Box::TermsNavy}, true},
                                           JsonCase{"Rumour", "Rumor", {}, false},
                                           JsonCase{"Animal", "Animal", {Box::Beach, Box::Swamp}, true},
                                           JsonCase{
                                               "AnimalWithoutTerrain", "Animal", {Box::Size9Plus}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LineEndCase {
    const char* name;
    LineEnds ends;
    std::string text;
    std::string lines;
};

// The one rule: every CR LF becomes the chosen line end, and the last line gets one.
TEST(LineEndRule, EveryLineEndsWithTheChosenLineEnd) {
    for (const LineEndCase& c : {
             LineEndCase{"lf", LineEnds::Lf, "a\r\nb", "a\nb\n"},
             LineEndCase{"crlf", LineEnds::CrLf, "a\r\nb", "a\r\nb\r\n"},
             LineEndCase{"empty last line", LineEnds::Lf, "a\r\n", "a\n\n"},
             LineEndCase{"lone line feed kept", LineEnds::Lf, "a\nb", "a\nb\n"},
         }) {
        std::string out;
        AppendAsLines(out, c.text, c.ends);
        EXPECT_EQ(out, c.lines) << c.name;
    }
}

} // namespace
} // namespace mirabolt
