// The journal file and its entries: where it lives, that a write is whole and never joins a torn line,
// that two writers never interleave, that bad lines are skipped and kept, and how edits, deletions and
// imports read.
#include "journal/JournalEntries.h"
#include "journal/JournalFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

namespace mirabolt::journal {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh folder from mkdtemp, and TearDown removes the folder with everything in
// it.
class JournalTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/mirabolt-journal-XXXXXX";
        // mkdtemp rewrites the X characters in place, so pattern holds the real folder name
        // afterwards.
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_folder = pattern;
    }
    void TearDown() override { fs::remove_all(m_folder); }

    // The whole file is read as raw bytes. A missing file gives an empty string, because the
    // failed stream yields no characters.
    std::string Bytes(const fs::path& file) const {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Parent folders are created first, and the bytes are written exactly as given, with no line
    // end added.
    void Write(const fs::path& file, const std::string& bytes) const {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    // Reads every line and expects success, which ReadJournalLines signals with nullopt.
    JournalLines Lines(const fs::path& file) const {
        JournalLines lines;
        EXPECT_EQ(ReadJournalLines(file, lines), std::nullopt);
        return lines;
    }

    fs::path m_folder;
};

// The text is pasted in without escaping, so callers pass only plain text.
std::string Encounter(const std::string& type, const std::string& text) {
    return R"({"seed":"7","type":")" + type + R"(","modifiers":{},"text":")" + text + R"("})";
}

TEST(JournalPlace, FollowsTheBaseDirectoryRuleForState) {
    struct Case {
        const char* state;
        const char* home;
        const char* expected;
    };
    // An absolute state folder is used as it is. An unset, empty or relative one falls back to
    // home/.local/state, and with neither variable set the path is empty.
    const Case cases[] = {
        {"/var/state", "/home/r", "/var/state/quorvane-mirabolt/journal.jsonl"},
        {nullptr, "/home/r", "/home/r/.local/state/quorvane-mirabolt/journal.jsonl"},
        {"", "/home/r", "/home/r/.local/state/quorvane-mirabolt/journal.jsonl"},
        {"relative/state", "/home/r", "/home/r/.local/state/quorvane-mirabolt/journal.jsonl"},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DefaultJournalPath(c.state, c.home).string(), c.expected)
            << (c.state ? c.state : "(unset)");
    }
}

TEST(JournalPlace, QmNoJournalTurnsItOffUnlessEmptyOrZero) {
    EXPECT_FALSE(JournalTurnedOff(nullptr));
    EXPECT_FALSE(JournalTurnedOff(""));
    EXPECT_FALSE(JournalTurnedOff("0"));
    EXPECT_TRUE(JournalTurnedOff("1"));
    EXPECT_TRUE(JournalTurnedOff("yes"));
    // "00" turns the journal off, so only the exact string "0" counts as zero; the comparison is
    // on text, not on a number.
    EXPECT_TRUE(JournalTurnedOff("00"));
}

TEST_F(JournalTest, FirstAppendMakesPrivateFoldersAndFile) {
    const fs::path path = m_folder / "state" / "quorvane-mirabolt" / "journal.jsonl";
    JournalFile journal(path);
    ASSERT_EQ(journal.Append(Encounter("rumor", "A")), std::nullopt);
    // The file is read only after WaitForSync has returned.
    journal.WaitForSync();
    EXPECT_EQ(Bytes(path), Encounter("rumor", "A") + "\n");
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    // Only the permission bits are compared: the file must be 0600 and both folders made on the
    // way must be 0700.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    for (const fs::path& folder : {path.parent_path(), path.parent_path().parent_path()}) {
        ASSERT_EQ(::stat(folder.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0700u) << folder;
    }
}

TEST_F(JournalTest, BadLinesAreSkippedCountedAndKeptAndNewLinesNeverJoinATornOne) {
    const fs::path path = m_folder / "journal.jsonl";
    const std::string first =
        EntryLine(Encounter("rumor", "A"), "01", "2026-01-01T00:00:00.000Z", OriginWindow);
    const std::string garbage = "this is not json {";
    const std::string torn = R"({"id":"03","time":"2026-01-01T00:00:02.000Z","type":"rum)";
    // The file ends in a torn line that has no line end.
    Write(path, first + "\n" + garbage + "\n" + torn);

    const Entries before = ReadEntries(Lines(path));
    ASSERT_EQ(before.Kept.size(), 1u);
    EXPECT_EQ(before.SkippedLines, 2u);

    JournalFile journal(path);
    const std::string next =
        EntryLine(Encounter("animal", "B"), "04", "2026-01-01T00:00:03.000Z", OriginWindow);
    ASSERT_EQ(journal.Append(next), std::nullopt);
    // Append puts a line end before its own line, so the torn line stays a separate, still
    // skipped, line instead of swallowing the new one.
    EXPECT_EQ(Bytes(path), first + "\n" + garbage + "\n" + torn + "\n" + next + "\n");

    const Entries after = ReadEntries(Lines(path));
    ASSERT_EQ(after.Kept.size(), 2u);
    EXPECT_EQ(after.Kept[1].Id, "04");
    EXPECT_EQ(after.Kept[1].CurrentText, "B");
    EXPECT_EQ(after.SkippedLines, 2u);
}

TEST_F(JournalTest, TwoProcessesAppendingAtOnceNeverInterleave) {
    const fs::path path = m_folder / "journal.jsonl";
    // Each of two forked children appends 1000 lines of about 3000 characters. The parent expects
    // 2000 lines, none skipped, with 2000 distinct ids of the form writer-index.
    constexpr int PerWriter = 1000;
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = ::fork();
        ASSERT_GE(writers[w], 0);
        if (writers[w] == 0) {
            JournalFile journal(path);
            // Long lines, so that an unlocked write would have room to tear.
            const std::string text(3000, static_cast<char>('a' + w));
            for (int i = 0; i < PerWriter; ++i) {
                const std::string id = std::to_string(w) + "-" + std::to_string(i);
                // Append returns an error text on failure, and any failure ends the child with
                // status 1.
                if (journal.Append(
                        EntryLine(Encounter("rumor", text), id, "2026-01-01T00:00:00.000Z", OriginWindow))) {
                    ::_exit(1);
                }
            }
            ::_exit(0);
        }
    }
    for (pid_t writer : writers) {
        int status = 0;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        // Both children must have ended normally with status 0.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const JournalLines lines = Lines(path);
    EXPECT_EQ(lines.Lines.size(), 2u * PerWriter);
    const Entries entries = ReadEntries(lines);
    EXPECT_EQ(entries.SkippedLines, 0u);
    std::set<std::string> ids;
    for (const Entry& entry : entries.Kept) {
        ids.insert(entry.Id);
    }
    EXPECT_EQ(ids.size(), 2u * PerWriter);
}

TEST_F(JournalTest, ALineSurvivesTheProgramBeingKilledTheNextInstant) {
    const fs::path path = m_folder / "journal.jsonl";
    const std::string line =
        EntryLine(Encounter("rumor", "kept"), "k1", "2026-01-01T00:00:00.000Z", OriginWindow);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        JournalFile journal(path);
        // Append is called with no WaitForSync, and written is true only when it returned no
        // error.
        const bool written = !journal.Append(line);
        // No destructor, no sync, no flush of anything: as a power button or kill -9 leaves it.
        if (written) {
            ::kill(::getpid(), SIGKILL);
        }
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A SIGKILL end means the child reached the kill, so its Append had succeeded; the line must
    // then be on disk as it is.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(Bytes(path), line + "\n");
}

TEST_F(JournalTest, EditsGiveTheCurrentTextAndDeletionsHideTheEntry) {
    const fs::path path = m_folder / "journal.jsonl";
    JournalFile journal(path);
    // Of the two edits to a1, the later one gives the current text. Deleting b2 hides that entry
    // entirely, and type and origin still come from a1's first line.
    ASSERT_EQ(journal.Append(
                  {EntryLine(Encounter("rumor", "rolled"), "a1", "2026-01-01T00:00:00.000Z", OriginWindow),
                   EntryLine(Encounter("animal", "gone"), "b2", "2026-01-01T00:00:01.000Z", OriginWeb),
                   EditedLine("a1", "2026-01-01T00:00:02.000Z", "typed\r\n"),
                   EditedLine("a1", "2026-01-01T00:00:03.000Z", "typed again\r\n"),
                   DeletedLine("b2", "2026-01-01T00:00:04.000Z")}),
              std::nullopt);
    const Entries entries = ReadEntries(Lines(path));
    ASSERT_EQ(entries.Kept.size(), 1u);
    EXPECT_EQ(entries.Kept[0].Id, "a1");
    EXPECT_EQ(entries.Kept[0].Type, "rumor");
    EXPECT_EQ(entries.Kept[0].Origin, "window");
    EXPECT_EQ(entries.Kept[0].CurrentText, "typed again\r\n");
    EXPECT_EQ(entries.SkippedLines, 0u);
}

TEST(JournalLines, AnEntrysMembersAreJsonStringsAddedBeforeTheObjectsClosingBrace) {
    struct Case {
        std::string object, id, origin, expected;
    };
    // Members go in before the closing brace, with a comma only when the object already has one.
    // "{ }" keeps its space and gets no comma, quotes, backslashes and newlines are escaped, and é
    // is kept as it is.
    const Case cases[] = {
        {R"({"seed":"1"})", "ab", "window", R"({"seed":"1","id":"ab","time":"T","origin":"window"})"},
        {"{ }", "ab", "web", R"({ "id":"ab","time":"T","origin":"web"})"},
        // What needs escaping is escaped, whatever a hand-made file put there.
        {"{}", "a\"b\\c\n\u00e9", "import",
         "{\"id\":\"a\\\"b\\\\c\\n\u00e9\",\"time\":\"T\",\"origin\":\"import\"}"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EntryLine(c.object, c.id, "T", c.origin), c.expected) << c.object;
    }
}

TEST_F(JournalTest, ALineWhoseSyncWaitsIsInTheFileAtOnceAndSyncedWhenAskedFor) {
    const fs::path path = m_folder / "journal.jsonl";
    JournalFile journal(path);
    // With Sync::WhenStarted the bytes are already in the file when Append returns.
    ASSERT_EQ(journal.Append(Encounter("rumor", "A"), JournalFile::Sync::WhenStarted), std::nullopt);
    EXPECT_EQ(Bytes(path), Encounter("rumor", "A") + "\n");
    journal.WaitForSync(); // starts the sync it waits for: never waits for one nobody started
}

// The journal already holds "same", so the incoming copy of it and its edit are dropped. The new
// w1 entry comes in with its edit, and the garbage line is dropped as well.
TEST_F(JournalTest, ImportSkipsKnownIdsMarksItsOriginAndBringsTheEditsOfNewOnes) {
    JournalLines journal;
    journal.Lines = {EntryLine(Encounter("rumor", "mine"), "same", "2026-01-01T00:00:00.000Z", OriginWindow)};
    JournalLines incoming;
    const std::string own =
        EntryLine(Encounter("animal", "web"), "w1", "2026-01-02T00:00:00.000Z", OriginWeb);
    const std::string bare =
        R"({"seed":"1","type":"random","modifiers":{},"text":"R","id":"n1","time":"2026-01-03T00:00:00.000Z"})";
    incoming.Lines = {EntryLine(Encounter("rumor", "theirs"), "same", "2026-01-01T00:00:00.000Z", OriginWeb),
                      own,
                      bare,
                      EditedLine("w1", "2026-01-02T00:00:01.000Z", "edited on the web"),
                      EditedLine("same", "2026-01-02T00:00:01.000Z", "not for a known id"),
                      "not a line of a journal"};
    const Import import = ImportLines(journal, incoming);
    EXPECT_EQ(import.Imported, 2u);
    // Skipped is 2 although three incoming lines are dropped, so not every dropped line counts as
    // skipped.
    EXPECT_EQ(import.Skipped, 2u);
    ASSERT_EQ(import.Lines.size(), 3u);
    EXPECT_EQ(import.Lines[0], own);
    // An entry with no origin has its closing brace replaced by an "origin":"import" member.
    EXPECT_EQ(import.Lines[1], bare.substr(0, bare.size() - 1) + R"(,"origin":"import"})");
    EXPECT_EQ(import.Lines[2], incoming.Lines[3]);
}

TEST_F(JournalTest, TheLastLinesAreReadFromTheEndAcrossBlocks) {
    const fs::path path = m_folder / "journal.jsonl";
    // The file holds five lines, the last one torn with no line end.
    const std::string longLine(200 * 1024, 'x'); // longer than a block read from the end
    Write(path, "first\n" + longLine + "\nthird\nfourth\ntorn");
    struct Case {
        std::size_t count;
        std::vector<std::string> lines;
        bool complete;
    };
    // The torn last line counts as a line. complete is true only when the start of the file was
    // reached, that is, for a count of 5 or more, and a count of 4 has to read back past the long
    // line.
    const Case cases[] = {
        {2, {"fourth", "torn"}, false},
        {4, {longLine, "third", "fourth", "torn"}, false},
        {5, {"first", longLine, "third", "fourth", "torn"}, true},
        {9, {"first", longLine, "third", "fourth", "torn"}, true},
    };
    for (const Case& c : cases) {
        JournalLines lines;
        bool complete = false;
        ASSERT_EQ(ReadLastJournalLines(path, c.count, lines, complete), std::nullopt);
        EXPECT_EQ(lines.Lines, c.lines) << c.count;
        EXPECT_EQ(complete, c.complete) << c.count;
    }
    JournalLines none;
    bool complete = false;
    // A missing file is no error: the call succeeds and sets Missing.
    EXPECT_EQ(ReadLastJournalLines(m_folder / "absent.jsonl", 5, none, complete), std::nullopt);
    EXPECT_TRUE(none.Missing);
}

TEST_F(JournalTest, ClearKeepsTheOldFileBesideTheNewOne) {
    const fs::path path = m_folder / "journal.jsonl";
    JournalFile journal(path);
    ASSERT_EQ(journal.Append(Encounter("rumor", "old")), std::nullopt);
    ASSERT_EQ(journal.Clear(), std::nullopt);
    EXPECT_FALSE(fs::exists(path));
    // Clear renames the file to journal.jsonl.1, and the journal path stays absent until the next
    // Append makes a new file.
    EXPECT_EQ(Bytes(m_folder / "journal.jsonl.1"), Encounter("rumor", "old") + "\n");
    ASSERT_EQ(journal.Append(Encounter("rumor", "new")), std::nullopt);
    EXPECT_EQ(Bytes(path), Encounter("rumor", "new") + "\n");
}

TEST_F(JournalTest, AFileInTheFoldersPlaceIsAReasonNotACrash) {
    Write(m_folder / "quorvane-mirabolt", "a file, not a folder");
    JournalFile journal(m_folder / "quorvane-mirabolt" / "journal.jsonl");
    const auto failed = journal.Append(Encounter("rumor", "A"));
    ASSERT_TRUE(failed.has_value());
    // A regular file stands where a folder belongs. Append returns the system's "Not a directory"
    // text and leaves that file untouched.
    EXPECT_EQ(*failed, "Not a directory");
    EXPECT_EQ(Bytes(m_folder / "quorvane-mirabolt"), "a file, not a folder");
}

TEST(JournalStamps, IdsAreRandom128BitHexAndTimesAreUtcWithMilliseconds) {
    const std::string id = NewEntryId();
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}"))) << id;
    EXPECT_NE(id, NewEntryId());
    // The moment is given in milliseconds since the epoch, and its last three digits, 089, become
    // the fraction after the seconds.
    const auto moment = std::chrono::system_clock::time_point(std::chrono::milliseconds(1781234567089));
    EXPECT_EQ(JournalTime(moment), "2026-06-12T03:22:47.089Z");
}

} // namespace
} // namespace mirabolt::journal
