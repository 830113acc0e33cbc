/*
 * Runs the built command-line program as a child process through RunCli and ChildProcess, and
 * checks its exit status, standard output and standard error. Table-driven cases cover usage
 * errors and plain successes. Other groups compare the output with what an EncounterSession gives
 * for the same seed and ticked boxes, check that a run of several encounters equals single runs at
 * consecutive seeds, and compare fixed seeds with stored golden files. Further tests cover a
 * closed pipe, an unwritable device, memory use over long runs, and the Markdown and JSON Lines
 * formats. Each case builds its own argument list and shares no state with the others.
 */
#include "ChildProcess.h"

#include "dice/RandomSource.h"
#include "formats/Markdown.h"
#include "session/EncounterSession.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace mirabolt {
namespace {

using testing::ChildProcess;
using testing::Outcome;
using testing::RunCli;

using Arguments = std::vector<std::string>;

// Start of every one-line message on standard error, both for usage errors with status 2 and for
// the write failure with status 1.
constexpr const char* Prefix = "quorvane-mirabolt-cli: ";

// --- Options and errors -------------------------------------------------------------------------

struct CommandCase {
    const char* name;
    Arguments arguments;
    // Expected exit status. Only 2 selects the usage-error checks; every other value compares
    // standard error exactly with err and searches standard output for the mentions.
    int status;
    // Error cases: what the one line on standard error must name. Other cases: what standard output
    // must hold, in this order.
    std::vector<std::string> mentions;
    std::string err = ""; // standard error of a case that succeeds
};
// GoogleTest prints a parameter through this overload in failure messages, so a case shows as its
// name rather than as raw bytes.
void PrintTo(const CommandCase& c, std::ostream* out) {
    *out << c.name;
}

class Command : public ::testing::TestWithParam<CommandCase> {};

// The expected status picks one of two paths. Usage errors return after the standard error checks;
// other statuses fall through to the ordered search of standard output.
TEST_P(Command, GivesItsStatusAndOutput) {
    const CommandCase& c = GetParam();
    const Outcome outcome = RunCli(c.arguments);
    // A child killed by a signal has no exit status to compare. In that case outcome.status holds
    // the signal, as the message reports.
    ASSERT_TRUE(outcome.exited) << "killed by signal " << outcome.status;
    EXPECT_EQ(outcome.status, c.status) << outcome.err;
    if (c.status == 2) {
        EXPECT_EQ(outcome.out, "") << "nothing on standard output";
        ASSERT_TRUE(outcome.err.starts_with(Prefix)) << outcome.err;
        // The first newline must be the last character, so the message is exactly one line. An
        // empty err would pass this check alone, since size() - 1 then wraps to npos, which is
        // also what find returns; the prefix check above rules that out.
        EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << "one line: " << outcome.err;
        for (const std::string& word : c.mentions) {
            EXPECT_NE(outcome.err.find(word), std::string::npos) << "names " << word << ": " << outcome.err;
        }
        return;
    }
    EXPECT_EQ(outcome.err, c.err);
    // Each text is searched from the end of the previous match, so the mentions must appear in the
    // listed order. For TerrainsRepeatedAndListed, RIVER has to follow BEACH and SEA CAVE has to
    // follow RIVER.
    std::size_t from = 0;
    for (const std::string& text : c.mentions) {
        const std::size_t at = outcome.out.find(text, from);
        EXPECT_NE(at, std::string::npos) << "holds " << text << " after offset " << from << ":\n"
                                         << outcome.out;
        // On a miss the offset stays where it was, so one failure does not hide later texts; they
        // are still searched from the same place.
        from = at == std::string::npos ? from : at + text.size();
    }
}

// The accepted TYPE words as the error message lists them. A missing or unknown type must name
// this whole phrase.
const std::string Types = "patron-one, patron-two, random, rumor or animal";
// 2^64 - 1 is the largest 64-bit unsigned value. It is the top of both the seed range, which
// starts at 0, and the count range, which starts at 1.
const std::string MaxSeed = "18446744073709551615";

// Word order matters. An error before --help or -h still fails, while -h placed first prints help
// even when a bad TYPE follows. SeedPastTheTop is 2^64, one more than MaxSeed. In LineBreakInType
// the expected text holds a literal backslash and n, and BackslashInName expects the backslash
// doubled, so a word can neither break the line nor pass for an escape. The lambda names each test
// after its name field.
INSTANTIATE_TEST_SUITE_P(
    Cli, Command,
    ::testing::Values(
        // Usage errors: status 2, nothing on standard output, the bad word and what is accepted.
        CommandCase{"MissingType", {}, 2, {"missing TYPE", Types}},
        CommandCase{"OnlyOptions", {"--seed", "4", "-n", "2"}, 2, {"missing TYPE", Types}},
        CommandCase{"UnknownType", {"dragon"}, 2, {"'dragon'", Types}},
        CommandCase{"WindowCaptionAsType", {"Patron One"}, 2, {"'Patron One'", Types}},
        CommandCase{"SecondType", {"rumor", "random"}, 2, {"'random'", "only one TYPE"}},
        CommandCase{"HelpAfterEndOfOptions", {"--", "--help"}, 2, {"'--help'", Types}},
        CommandCase{
            "UnknownLongOption", {"--colour", "rumor"}, 2, {"'--colour'", "-c/--character", "--crlf"}},
        CommandCase{"UnknownShortOption", {"-x", "rumor"}, 2, {"'-x'", "-T/--terrain"}},
        CommandCase{"ErrorBeforeHelp", {"--bogus", "--help"}, 2, {"'--bogus'"}},
        CommandCase{"WrongTypeBeforeHelp", {"dragon", "-h"}, 2, {"'dragon'", Types}},
        CommandCase{"JournalAfterAType", {"rumor", "journal"}, 2, {"'journal'", "first word"}},
        CommandCase{"EmptyValueOfAFlag", {"--crlf=", "rumor"}, 2, {"'--crlf'", "''"}},
        CommandCase{"UnknownCharacter",
                    {"-c", "pilot", "patron-two"},
                    2,
                    {"'pilot'", "army, marine, merchant, naval or noble"}},
        CommandCase{"NameOfAnotherGroup",
                    {"random", "--terms", "marine"},
                    2,
                    {"'marine'", "army, marines, navy or scouts"}},
        CommandCase{
            "UnknownNameLaterInList", {"animal", "-T", "beach,lava"}, 2, {"'lava'", "sea-cave", "all"}},
        CommandCase{
            "EmptyNameInList", {"animal", "-T", "beach,,swamp"}, 2, {"'beach,,swamp'", "swamp or all"}},
        CommandCase{"MissingValue", {"random", "--terms"}, 2, {"'--terms'", "army, marines, navy or scouts"}},
        CommandCase{"FlagWithValue", {"--crlf=yes", "rumor"}, 2, {"'--crlf'", "'yes'"}},
        CommandCase{
            "SkillRefusedByRandom",
            {"--skill", "admin-1", "random"},
            2,
            {"--skill admin-1", "random accepts --terms army,marines,navy,scouts; --world population-9+"}},
        CommandCase{"NavalRefusedByPatronTwo",
                    {"patron-two", "-c", "army,naval"},
                    2,
                    {"--character naval", "--character army,marine,merchant,noble"}},
        CommandCase{"ModifierRefusedByRumor", {"rumor", "-t", "navy"}, 2, {"--terms navy", "no modifiers"}},
        CommandCase{"AllTerrainsRefusedByPatron",
                    {"patron-one", "-T", "all"},
                    2,
                    {"--terrain all", "--skill admin-1,streetwise-1"}},
        CommandCase{
            "PopulationRefusedByAnimal",
            {"animal", "-w", "population-9+"},
            2,
            {"--world population-9+", "--world size-9+,size-4-5,size-3-,atmosphere-8+,atmosphere-5-"}},
        CommandCase{"CountZero", {"-n", "0", "rumor"}, 2, {"'0'", "1 to " + MaxSeed}},
        CommandCase{"CountWord", {"--count", "ten", "rumor"}, 2, {"'ten'", "1 to " + MaxSeed}},
        CommandCase{"CountNegative", {"--count=-3", "rumor"}, 2, {"'-3'", "1 to " + MaxSeed}},
        CommandCase{"SeedPastTheTop",
                    {"--seed", "18446744073709551616", "rumor"},
                    2,
                    {"'18446744073709551616'", "0 to " + MaxSeed}},
        CommandCase{"SeedWithSign", {"--seed", "+5", "rumor"}, 2, {"'+5'", "0 to " + MaxSeed}},
        CommandCase{"SeedInHex", {"--seed", "0x10", "rumor"}, 2, {"'0x10'"}},
        CommandCase{"SeedEmpty", {"--seed=", "rumor"}, 2, {"--seed ''"}},
        // Control characters in a word are shown as escapes: the message stays one line.
        CommandCase{"LineBreakInType", {"dra\ngon\x1b[2J"}, 2, {"'dra\\ngon\\x1b[2J'"}},
        CommandCase{"BackslashInName", {"-T", "be\\ach", "animal"}, 2, {"'be\\\\ach'"}},
        CommandCase{
            "UnknownFormat", {"--format", "xml", "rumor"}, 2, {"--format 'xml'", "text, json or markdown"}},
        CommandCase{"FormatInCapitals", {"rumor", "--format=JSON"}, 2, {"'JSON'", "text, json or markdown"}},
        CommandCase{"MissingFormat", {"rumor", "--format"}, 2, {"'--format'", "text, json or markdown"}},

        // Successes: status 0, standard error empty unless asked for.
        CommandCase{"Version", {"--version"}, 0, {"quorvane-mirabolt-cli 1\n"}},
        CommandCase{
            "Help", {"--help"}, 0, {"Usage: quorvane-mirabolt-cli [OPTIONS] TYPE\n", "--seed N", "Examples"}},
        CommandCase{"ShortHelpWinsOverWhatFollows", {"-h", "dragon"}, 0, {"Usage: "}},
        CommandCase{"ShowGivenSeed", {"--seed", "42", "--show-seed", "rumor"}, 0, {"\n"}, "seed: 42\n"},
        CommandCase{"LargestSeed", {"rumor", "--seed", MaxSeed}, 0, {"\n"}},
        CommandCase{"EndOfOptions", {"--seed", "1", "--", "rumor"}, 0, {"\n"}},
        // Repeated options and lists tick every box named; tables come in terrain order.
        CommandCase{"TerrainsRepeatedAndListed",
                    {"animal", "-T", "swamp", "--terrain=beach,sea-cave", "-Triver", "-w", "size-9+,size-3-"},
                    0,
                    {"ENCOUNTER TABLE, BEACH TERRAIN", "ENCOUNTER TABLE, RIVER TERRAIN",
                     "ENCOUNTER TABLE, SEA CAVE TERRAIN", "ENCOUNTER TABLE, SWAMP TERRAIN"}},
        CommandCase{
            "AllTerrains",
            {"animal", "--terrain", "all"},
            0,
            {"BEACH TERRAIN", "BROKEN TERRAIN", "SEA CAVE TERRAIN", "SURFACE TERRAIN", "SWAMP TERRAIN"}},
        CommandCase{
            "AnimalWithoutTerrain", {"animal", "-w", "atmosphere-8+"}, 0, {"No terrain type selected.\n\n"}},
        CommandCase{
            "HelpNamesTheFormats", {"--help"}, 0, {"--format FORMAT", "text (default), json or markdown"}}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

// --- The encounter is the window's ------------------------------------------------------------

struct SessionCase {
    const char* name;
    std::string type; // the window's caption
    // The command line that should tick the same boxes as ticks. It leaves out --crlf and --seed,
    // which the test appends.
    Arguments arguments;
    std::vector<Box> ticks; // the same boxes, as the window ticks them
};
void PrintTo(const SessionCase& c, std::ostream* out) {
    *out << c.name;
}

// What the window's result box holds after New Encounter with this seed, the type and the ticks.
std::string SessionResult(const SessionCase& c, std::uint64_t seed, bool ticked) {
    // Each call builds a fresh source and session with a seed function that always returns seed.
    // Two calls with the same case and seed therefore differ only through ticked.
    Xoshiro256Source source;
    EncounterSession session(source, [seed] { return seed; });
    session.NewEncounter();
    session.ChooseType(c.type);
    for (Box box : c.ticks) {
        // With ticked false no box is set and the expectation holds trivially. With ticked true
        // every SetTicked must return true, and a failure names the box by CheckNumber.
        EXPECT_TRUE(!ticked || session.Panel().SetTicked(box, true)) << "Check" << CheckNumber(box);
    }
    session.ViewEncounter();
    // The result box's text after ViewEncounter; the test compares it with the program's output.
    return session.Window().ResultText;
}

class SameAsSession : public ::testing::TestWithParam<SessionCase> {};

// With --crlf one encounter is byte for byte the file Save Encounter writes for the window's result:
// the box's contents and one CR LF.
TEST_P(SameAsSession, CrlfOutputIsTheSavedFileOfTheWindowsResult) {
    const SessionCase& c = GetParam();
    // A seed at which the ticks change the result, so that ticks the program dropped would show.
    std::uint64_t seed = 1000;
    while (!c.ticks.empty() && SessionResult(c, seed, true) == SessionResult(c, seed, false) && seed < 1100) {
        ++seed;
    }
    // Reaching 1100 means none of the hundred seeds changed the result, so the comparison could
    // not show whether the ticks reached the program.
    ASSERT_LT(seed, 1100u) << "no seed where the ticks matter";

    Arguments arguments = c.arguments;
    // The options follow the TYPE word, and the command line accepts them in that position.
    arguments.insert(arguments.end(), {"--crlf", "--seed", std::to_string(seed)});
    const Outcome outcome = RunCli(arguments);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    // The whole output is one encounter: the session's result followed by a single CR LF.
    EXPECT_EQ(outcome.out, SessionResult(c, seed, true) + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cli, SameAsSession,
    ::testing::Values(
        SessionCase{"PatronOne",
                    "Patron One",
                    {"patron-one", "-s", "admin-1", "-c", "naval", "-t", "navy,scouts"},
                    {Box::Admin1, Box::Naval, Box::TermsNavy, Box::TermsScouts}},
        SessionCase{"PatronTwo", "Patron Two", {"patron-two", "-c", "noble,army"}, {Box::Noble, Box::Army}},
        SessionCase{"Random", "Random", {"random", "-w", "population-9+"}, {Box::Population9Plus}},
        SessionCase{"Rumor", "Rumor", {"rumor"}, {}},
        SessionCase{"Animal",
                    "Animal",
                    {"animal", "-T", "desert,sea-cave", "-w", "atmosphere-8+"},
                    {Box::Desert, Box::SeaCave, Box::Atmosphere8Plus}}),
    [](const ::testing::TestParamInfo<SessionCase>& info) { return std::string(info.param.name); });

// --- Seeds ------------------------------------------------------------------------------------

struct ReplayCase {
    const char* name;
    Arguments arguments; // without --seed and --count
    // First seed of the run. The single runs use seed, seed + 1 and seed + 2, computed in 64-bit
    // unsigned arithmetic.
    std::uint64_t seed;
};
void PrintTo(const ReplayCase& c, std::ostream* out) {
    *out << c.name;
}

class Replay : public ::testing::TestWithParam<ReplayCase> {};

// Encounter k of a run is the lone encounter of seed + k, and encounters are separated by one empty
// line; the seed wraps round at 2^64.
TEST_P(Replay, EachEncounterOfARunIsItsOwnSeedsAlone) {
    const ReplayCase& c = GetParam();
    Arguments arguments = c.arguments;
    arguments.insert(arguments.end(), {"--count", "3", "--seed", std::to_string(c.seed)});
    const Outcome run = RunCli(arguments);
    ASSERT_EQ(run.status, 0) << run.err;

    std::string expected;
    // For AnimalAcrossTheTop the seed is 2^64 - 2. So k = 0, 1 and 2 give 2^64 - 2, 2^64 - 1 and,
    // after wrapping, 0, which is passed as the text 0.
    for (std::uint64_t k = 0; k < 3; ++k) {
        Arguments alone = c.arguments;
        alone.insert(alone.end(), {"--seed", std::to_string(c.seed + k)});
        const Outcome single = RunCli(alone);
        ASSERT_EQ(single.status, 0) << single.err;
        // Each single run must end with exactly one newline, so the joining below adds only the
        // one empty line between encounters.
        ASSERT_TRUE(single.out.ends_with("\n") && !single.out.ends_with("\n\n")) << "one line end";
        EXPECT_EQ(single.out.find('\r'), std::string::npos) << "LF line ends";
        // A newline before every encounter after the first makes the empty line between them.
        expected += (k > 0 ? "\n" : "") + single.out;
    }
    EXPECT_EQ(run.out, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cli, Replay,
    ::testing::Values(ReplayCase{"Random", {"random", "-t", "army"}, 77},
                      ReplayCase{"AnimalAcrossTheTop", {"animal", "-T", "cave"}, 18446744073709551614ULL}),
    [](const ::testing::TestParamInfo<ReplayCase>& info) { return std::string(info.param.name); });

// A seed drawn from the clock is told with --show-seed, and that seed gives the same bytes again.
TEST(CliSeed, ShownClockSeedReplaysTheSameBytes) {
    // Shared arguments. --show-seed is added only to the first two runs, so the replays must leave
    // standard error empty.
    const Arguments arguments{"--count", "4", "animal", "-T", "all", "-w", "size-9+"};
    Arguments shown = arguments;
    shown.push_back("--show-seed");
    const Outcome first = RunCli(shown);
    const Outcome second = RunCli(shown);
    ASSERT_EQ(first.status, 0);
    ASSERT_TRUE(first.err.starts_with("seed: ") && first.err.ends_with("\n")) << first.err;
    // Two runs in a row must draw different clock seeds, seen as different seed lines.
    EXPECT_NE(first.err, second.err) << "each run draws its own seed";

    Arguments replay = arguments;
    // Cuts the number out of the seed line by skipping the six characters of the label and
    // dropping the final newline. For example, seed: 42 plus a newline is nine characters, which
    // gives substr(6, 2), the text 42.
    replay.insert(replay.end(), {"--seed", first.err.substr(6, first.err.size() - 7)});
    const Outcome again = RunCli(replay);
    // A second replay checks that the seed gives the same bytes every time, not just once.
    const Outcome once_more = RunCli(replay);
    EXPECT_EQ(again.err, "");
    EXPECT_EQ(again.out, first.out);
    EXPECT_EQ(once_more.out, first.out);
}

// --- Streaming --------------------------------------------------------------------------------

// A reader that goes away ends the output quietly: no message, status 0, and the program stops
// although it was asked for more encounters than it could ever write.
TEST(CliOutput, ClosedPipeEndsQuietly) {
    // A count of MaxSeed could never finish, so the test passes only if closing the reader makes
    // the program stop.
    ChildProcess child({"--count", MaxSeed, "random"});
    // Waits until at least ten bytes have arrived, so the program is already writing when the pipe
    // is closed.
    EXPECT_GE(child.ReadOutput(10).size(), 10u);
    child.CloseOutput();
    const Outcome outcome = child.Finish();
    // A death by signal, rather than an exit, fails here.
    EXPECT_TRUE(outcome.exited) << "killed by signal " << outcome.status;
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
}

// Output that cannot be written is a failure, not a success: a message and status 1.
TEST(CliOutput, FullDeviceIsReported) {
    // The second argument names /dev/full, where every write fails for lack of space.
    const Outcome outcome = RunCli({"--count", "100", "rumor"}, "/dev/full");
    // Status 1 marks a failure while running, apart from the status 2 of usage errors.
    EXPECT_EQ(outcome.status, 1);
    EXPECT_TRUE(outcome.err.starts_with(std::string(Prefix) + "cannot write the output")) << outcome.err;
}

class FlatMemory : public ::testing::TestWithParam<Arguments> {};

// Encounters are written as they are rolled: two hundred times as many need no more memory.
TEST_P(FlatMemory, ManyEncountersNeedNoMoreMemoryThanFew) {
#if defined(__SANITIZE_ADDRESS__)
    // Under AddressSanitizer the peak size would grow with the count, so the ratio below would
    // prove nothing.
    GTEST_SKIP()
        << "AddressSanitizer holds freed memory in quarantine; memory is measured in the ordinary build";
#endif
    // Both runs use seed 5 and the same arguments, and both send output to /dev/null, so only the
    // count differs: 1000 or 200000.
    Arguments few = GetParam();
    few.insert(few.end(), {"--seed", "5", "--count", "1000"});
    Arguments many = GetParam();
    many.insert(many.end(), {"--seed", "5", "--count", "200000"});
    const Outcome small = RunCli(few, "/dev/null");
    const Outcome large = RunCli(many, "/dev/null");
    ASSERT_EQ(small.status, 0);
    ASSERT_EQ(large.status, 0);
    // A zero peak for the small run would make the ratio below divide by zero.
    ASSERT_GT(small.maxRssKb, 0);
    // The peak resident size may grow by less than half while the count grows two hundredfold. A
    // small run of 40000 KB, for example, allows the large run under 60000 KB.
    EXPECT_LT(static_cast<double>(large.maxRssKb) / static_cast<double>(small.maxRssKb), 1.5)
        << small.maxRssKb << " KB for 1000, " << large.maxRssKb << " KB for 200000";
}

// Test names come from the first argument, so within one instantiation each argument list must
// start with a different word. The Cli and CliJson prefixes keep the two animal cases apart.
INSTANTIATE_TEST_SUITE_P(Cli, FlatMemory,
                         ::testing::Values(Arguments{"random", "-t", "navy"},
                                           Arguments{"animal", "-T", "beach"}),
                         [](const ::testing::TestParamInfo<Arguments>& info) { return info.param[0]; });
INSTANTIATE_TEST_SUITE_P(CliJson, FlatMemory,
                         ::testing::Values(Arguments{"rumor", "--format", "json"},
                                           Arguments{"animal", "-T", "beach", "--format", "json"}),
                         [](const ::testing::TestParamInfo<Arguments>& info) { return info.param[0]; });

// --- Golden output ----------------------------------------------------------------------------

struct GoldenCase {
    const char* name; // also the file tests/cli/golden/<name>.txt
    Arguments arguments;
};
void PrintTo(const GoldenCase& c, std::ostream* out) {
    *out << c.name;
}

class Golden : public ::testing::TestWithParam<GoldenCase> {};

// Fixed seeds keep giving the same encounters: a change to any table, roll order or text shows here.
// To accept an intended change, write the program's output for the arguments into the file again.
TEST_P(Golden, FixedSeedGivesTheStoredEncounters) {
    const GoldenCase& c = GetParam();
    // Opened in binary mode so the stored bytes, line ends included, are compared unchanged. The
    // directory comes from MIRABOLT_GOLDEN_DIR.
    std::ifstream file(std::string(MIRABOLT_GOLDEN_DIR) + "/" + c.name + ".txt", std::ios::binary);
    ASSERT_TRUE(file) << c.name << ".txt";
    const std::string stored{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const Outcome outcome = RunCli(c.arguments);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, stored);

    // "--format text" is the default, byte for byte.
    Arguments asText = c.arguments;
    asText.insert(asText.end(), {"--format", "text"});
    const Outcome text = RunCli(asText);
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out, stored);
}

INSTANTIATE_TEST_SUITE_P(
    Cli, Golden,
    ::testing::Values(
        GoldenCase{"patron-one",
                   {"--seed", "101", "--count", "3", "patron-one", "-s", "streetwise-1", "-t", "navy"}},
        GoldenCase{"patron-two",
                   {"--seed", "202", "--count", "3", "patron-two", "-c", "marine", "-w", "population-9+"}},
        GoldenCase{"random", {"--seed", "303", "--count", "3", "random", "-t", "scouts"}},
        GoldenCase{"rumor", {"--seed", "404", "--count", "3", "rumor"}},
        GoldenCase{"animal", {"--seed", "505", "animal", "-T", "beach,mountain", "-w", "size-9+"}}),
    [](const ::testing::TestParamInfo<GoldenCase>& info) {
        // GoogleTest names may hold only letters, digits and underscores, so hyphens are removed;
        // patron-one becomes patronone.
        std::string name = info.param.name;
        std::erase(name, '-');
        return name;
    });

// --- Markdown --------------------------------------------------------------------------------

// The command line converts each encounter's text as the window's "Copy as Markdown" converts the
// box, and separates encounters by a rule.
TEST(CliMarkdown, IsTheWindowsConversionOfEachText) {
    // Each argument list runs alone at seeds 26 and 27, then as one run of two from seed 26. The
    // comparison relies on encounter k of a run being the encounter of seed + k.
    for (const Arguments& arguments : {Arguments{"animal", "-T", "beach,sea-cave", "-w", "size-9+"},
                                       Arguments{"patron-two", "-c", "noble"}}) {
        std::string expected;
        for (int k = 0; k < 2; ++k) {
            Arguments alone = arguments;
            alone.insert(alone.end(), {"--seed", std::to_string(26 + k)});
            const Outcome text = RunCli(alone);
            ASSERT_EQ(text.status, 0) << text.err;
            if (k > 0) {
                // The rule goes only between encounters, before the second one, never after the
                // last.
                AppendMarkdownRule(expected);
            }
            // Appends the Markdown conversion of the plain text output, the same conversion the
            // window applies to its box.
            AppendMarkdown(expected, text.out);
        }
        Arguments run = arguments;
        run.insert(run.end(), {"--seed", "26", "--count", "2", "--format", "markdown"});
        const Outcome markdown = RunCli(run);
        ASSERT_EQ(markdown.status, 0) << markdown.err;
        EXPECT_EQ(markdown.out, expected);
    }
}

// --- JSON Lines ------------------------------------------------------------------------------

nlohmann::json OnlyLine(const Arguments& arguments) {
    // Adds --format json, expects status 0 and exactly one line, then parses it. Output that is
    // not one JSON value makes parse throw, which fails the calling test.
    Arguments json = arguments;
    json.insert(json.end(), {"--format", "json"});
    const Outcome outcome = RunCli(json);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out.find('\n'), outcome.out.size() - 1) << "one line: " << outcome.out;
    return nlohmann::json::parse(outcome.out);
}

// The parts of the stored animal encounter (tests/cli/golden/animal.txt), read without padding:
// a swimmer and a row without movement, hits as two numbers, a characteristic printed as a code.
TEST(CliJson, AnimalRowsAreTheTextsFields) {
    const nlohmann::json encounter =
        OnlyLine({"--seed", "505", "animal", "-T", "beach,mountain", "-w", "size-9+"});
    // The seed is compared as a JSON string, not a number.
    EXPECT_EQ(encounter["seed"], "505");
    EXPECT_EQ(encounter["type"], "animal");
    EXPECT_EQ(encounter["modifiers"]["terrain"], nlohmann::json({"beach", "mountain"}));
    EXPECT_EQ(encounter["modifiers"]["world"], nlohmann::json({"size-9+"}));
    // A modifier group that was not given still appears, as an empty array.
    EXPECT_EQ(encounter["modifiers"]["character"], nlohmann::json::array());
    ASSERT_EQ(encounter["tables"].size(), 2u);
    EXPECT_EQ(encounter["tables"][1]["terrain"], "MOUNTAIN");
    const nlohmann::json& rows = encounter["tables"][0]["rows"];
    // The whole first row, key by key. hits is an array of two numbers, and the numeric columns
    // are numbers rather than padded text.
    const nlohmann::json first = nlohmann::json::parse(R"({"die": 1, "count": 12, "animal": "Intimidator",
        "movement": "Swimmer", "weight": "36000kg", "hits": [17, 33], "wounds": 40, "weapon": "Hooves",
        "armor": "None", "attack": 7, "flee": 5, "speed": 1})");
    EXPECT_EQ(rows[0], first);
    // A row without movement has null in that field, not an empty string.
    EXPECT_EQ(rows[3]["movement"], nullptr);
    EXPECT_EQ(rows[3]["armor"], "2 Rigid");
    EXPECT_EQ(rows[4]["weapon"], "As Body Pistol");
    EXPECT_EQ(rows[5]["count"], 1);
    EXPECT_EQ(rows[5]["animal"], "Chaser");
    // attack is a number in the first row but a string holding this row's code, so a reader of the
    // field must accept both kinds.
    EXPECT_EQ(rows[5]["attack"], "MR");
    EXPECT_EQ(encounter["acknowledgement"].size(), 5u);
    EXPECT_FALSE(encounter.contains("message"));
}

// The people's lines without their labels; a line that is not there is null.
TEST(CliJson, PeoplePartsLoseTheirLabels) {
    const nlohmann::json random = OnlyLine({"--seed", "303", "random", "-t", "scouts"});
    EXPECT_EQ(random["encounter"], "Peasants.");
    EXPECT_EQ(random["quantity"], 6);
    EXPECT_EQ(random["reaction"], "Enthusiastic.");
    EXPECT_EQ(random["remarks"], "-2 to UWP TL.");
    EXPECT_EQ(random["modifiers"]["terms"], nlohmann::json({"scouts"}));
    // At seed 26, patron-two gives a rumor entry. Its text keeps the blank line after the
    // Encounter line, the encounter field drops the label, and the missing reaction is null.
    const nlohmann::json rumorEntry = OnlyLine({"--seed", "26", "patron-two"});
    EXPECT_EQ(rumorEntry["text"], "Encounter: Rumor\n\n");
    EXPECT_EQ(rumorEntry["encounter"], "Rumor");
    EXPECT_EQ(rumorEntry["reaction"], nullptr);
    // With --crlf the text field keeps the CR LF line end, while the rumor field is the line
    // alone.
    const nlohmann::json rumor = OnlyLine({"--seed", "404", "--crlf", "rumor"});
    EXPECT_EQ(rumor["text"], "Misleading background information.\r\n");
    EXPECT_EQ(rumor["rumor"], "Misleading background information.");
}

} // namespace
} // namespace mirabolt
