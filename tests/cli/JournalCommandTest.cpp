// `quorvane-mirabolt-cli journal` against a prepared journal: each format and filter, the lines that
// are not entries, an absent and an unreadable journal, and importing.
#include "ChildProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace mirabolt {
namespace {

namespace fs = std::filesystem;
using testing::Outcome;
using testing::RunCli;
using Arguments = std::vector<std::string>;

// Builds one journal line by joining strings with no escaping. text goes in as it stands, so
// callers write JSON escapes themselves, such as \\n in the C++ source for a JSON newline. Every
// entry has seed 1, empty modifiers and origin window.
std::string Entry(const std::string& id, const std::string& time, const std::string& type,
                  const std::string& text) {
    return R"({"seed":"1","type":")" + type + R"(","modifiers":{},"text":")" + text + R"(","id":")" + id +
           R"(","time":")" + time + R"(","origin":"window"})";
}

// Four entries out of time order, one edited, one deleted, a line of garbage and a torn last line.
const std::vector<std::string> PreparedJournal = {
    Entry("e1", "2026-12-03T10:00:00.000Z", "rumor", "First rumour.\\n"),
    Entry("e2", "2026-12-01T10:00:00.000Z", "patron-one", "Encounter: A.\\nReaction: B.\\n"),
    "not a journal line",
    Entry("e3", "2026-12-02T10:00:00.000Z", "animal", "Gone.\\n"),
    Entry("e4", "2026-12-03T10:00:00.000Z", "rumor", "Second rumour.\\n"),
    R"({"id":"e1","time":"2026-12-04T00:00:00.000Z","edited":"Typed over\r\nthe rumour.\r\n"})",
    R"({"id":"e3","time":"2026-12-04T00:00:01.000Z","deleted":true})",
    R"({"id":"e5","time":"2026-12-05T00:00:00.000Z","ty)",
};

class JournalCommand : public ::testing::Test {
  protected:
    // Gives each test an empty state directory of its own through XDG_STATE_HOME, so the program
    // reads and writes the journal under it.
    void SetUp() override {
        char pattern[] = "/tmp/mirabolt-cli-journal-XXXXXX";
        // mkdtemp replaces the six X characters in place, so pattern then holds the new
        // directory's path. A null result means the directory could not be made.
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_state = pattern;
        ::setenv("XDG_STATE_HOME", m_state.c_str(), 1);
        ::setenv("TZ", "UTC", 1); // --since reads a date in local time
    }
    void TearDown() override {
        ::unsetenv("XDG_STATE_HOME");
        // Removes the directory together with the journal and any import file written into it.
        fs::remove_all(m_state);
    }
    fs::path JournalPath() const { return m_state / "quorvane-mirabolt" / "journal.jsonl"; }
    // Writes each line followed by a newline, except that with tornEnd the last line gets none.
    // For three lines, newlines follow the first two, and the third gets one only when tornEnd is
    // false.
    void Prepare(const std::vector<std::string>& lines, bool tornEnd = true) const {
        fs::create_directories(JournalPath().parent_path());
        std::ofstream file(JournalPath(), std::ios::binary);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            file << lines[i] << (i + 1 < lines.size() || !tornEnd ? "\n" : "");
        }
    }
    // Reads the whole file as raw bytes for exact comparison.
    std::string Bytes(const fs::path& path) const {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path m_state;
};

TEST_F(JournalCommand, PrintsCurrentTextsOldestFirstInEachFormatAndFilter) {
    Prepare(PreparedJournal);
    // Two lines are skipped: the garbage line and the torn last line. The edit and delete lines
    // are not counted, and every case must print the same message.
    const std::string skipped =
        "quorvane-mirabolt-cli: journal: skipped 2 lines that are not journal entries\n";
    struct Case {
        Arguments arguments;
        std::string out;
    };
    // The JSON form of e1. The edited text replaces text, with its CR LF turned into LF, while id,
    // time and every other field stay those of the original entry.
    const std::string e1 =
        R"({"seed":"1","type":"rumor","modifiers":{},"text":"Typed over\nthe rumour.\n","id":"e1","time":"2026-12-03T10:00:00.000Z","origin":"window"})";
    // e2 comes first as the oldest, and e1 and e4 share a time and keep their file order. e3 is
    // deleted and never shown, so --type animal prints nothing. Text output separates entries with
    // an empty line and Markdown with a rule. --last keeps the newest entries after filtering, and
    // --crlf turns every line end into CR LF.
    const Case cases[] = {
        {{"journal"}, "Encounter: A.\nReaction: B.\n\nTyped over\nthe rumour.\n\nSecond rumour.\n"},
        {{"journal", "--crlf"},
         "Encounter: A.\r\nReaction: B.\r\n\r\nTyped over\r\nthe rumour.\r\n\r\nSecond rumour.\r\n"},
        {{"journal", "--type", "rumor", "--format", "json"},
         e1 + "\n" + Entry("e4", "2026-12-03T10:00:00.000Z", "rumor", "Second rumour.\\n") + "\n"},
        {{"journal", "--format=markdown", "--last", "2"},
         "Typed over\\\nthe rumour.\n\n---\n\nSecond rumour.\n"},
        {{"journal", "--since", "2026-12-02", "--last=1"}, "Second rumour.\n"},
        {{"journal", "--since", "2026-12-04"}, ""},
        {{"journal", "--type", "animal"}, ""},
    };
    for (const Case& c : cases) {
        const Outcome outcome = RunCli(c.arguments);
        EXPECT_EQ(outcome.status, 0) << c.arguments.back();
        EXPECT_EQ(outcome.out, c.out) << c.arguments.back();
        EXPECT_EQ(outcome.err, skipped) << c.arguments.back();
    }
}

TEST_F(JournalCommand, AbsentIsEmptyUnreadableIsOneLineWrongWordsAreRefused) {
    // With no journal file the command succeeds and prints nothing at all.
    Outcome outcome = RunCli({"journal"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out + outcome.err, "");

    // A directory at the journal path cannot be read as a file. The result is status 1 and one
    // line naming the path and the system's error text.
    fs::create_directories(JournalPath()); // a folder where the file belongs
    outcome = RunCli({"journal"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "quorvane-mirabolt-cli: cannot read the journal " + JournalPath().string() +
                               ": Is a directory\n");

    // Each of these is a usage error: a bad value, an unknown option, a missing or extra import
    // file, a word after journal, or an option before import. Each must give status 2, nothing on
    // standard output and one line on standard error.
    for (const Arguments& wrong :
         {Arguments{"journal", "--last", "x"}, Arguments{"journal", "--since", "12/03"},
          Arguments{"journal", "--type", "dragon"}, Arguments{"journal", "--nope"},
          Arguments{"journal", "import"}, Arguments{"journal", "rumor"},
          Arguments{"journal", "import", "a", "b"}, Arguments{"journal", "--crlf", "import", "a"}}) {
        outcome = RunCli(wrong);
        EXPECT_EQ(outcome.status, 2) << wrong.back();
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << outcome.err;
    }
}

TEST_F(JournalCommand, ImportSkipsKnownIdsAndKeepsEveryFieldOfNewLines) {
    // tornEnd is false, so the journal ends with a newline and appended lines start on a line of
    // their own.
    Prepare({Entry("e1", "2026-12-03T10:00:00.000Z", "rumor", "Mine.\\n")}, false);
    const fs::path file = m_state / "from-the-web.jsonl";
    const std::string fresh =
        R"({"seed":"9","type":"rumor","modifiers":{},"text":"Theirs.\n","id":"w1","time":"2026-12-06T00:00:00.000Z"})";
    const std::string edited =
        R"({"id":"w1","time":"2026-12-06T00:00:01.000Z","edited":"Theirs, edited.\r\n"})";
    // The import file repeats e1 with different text, adds a new entry w1 without an origin, and
    // adds an edit of w1.
    std::ofstream(file, std::ios::binary)
        << Entry("e1", "2026-12-03T10:00:00.000Z", "rumor", "Also mine.\\n") << "\n"
        << fresh << "\n"
        << edited << "\n";
    Outcome outcome = RunCli({"journal", "import", file.string()});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    // Only the new entry counts as imported and the known id as skipped; the edit line is in
    // neither count.
    EXPECT_EQ(outcome.out, "imported 1 entry, skipped 1\n");
    // The journal keeps its own e1 and gains w1 with origin import inserted before the closing
    // brace, since substr drops the last character of fresh. The edit line follows unchanged.
    EXPECT_EQ(Bytes(JournalPath()), Entry("e1", "2026-12-03T10:00:00.000Z", "rumor", "Mine.\\n") + "\n" +
                                        fresh.substr(0, fresh.size() - 1) + R"(,"origin":"import"})" + "\n" +
                                        edited + "\n");
    outcome = RunCli({"journal"});
    // Printing applies the imported edit and turns its CR LF into LF.
    EXPECT_EQ(outcome.out, "Mine.\n\nTheirs, edited.\n");

    // A missing import file gives status 1 and the system's error text.
    outcome = RunCli({"journal", "import", (m_state / "missing.jsonl").string()});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_NE(outcome.err.find("No such file or directory"), std::string::npos) << outcome.err;
}

} // namespace
} // namespace mirabolt
