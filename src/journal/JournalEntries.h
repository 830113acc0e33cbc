#pragma once

#include "journal/JournalFile.h"

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mirabolt::journal {

// Where an entry was first written.
inline constexpr std::string_view OriginWindow = "window";
inline constexpr std::string_view OriginWeb = "web";
inline constexpr std::string_view OriginImport = "import";

// A new entry's id: 128 random bits as 32 lowercase hex digits.
std::string NewEntryId();

// A moment as the journal writes it: UTC, YYYY-MM-DDTHH:MM:SS.mmmZ.
std::string JournalTime(std::chrono::system_clock::time_point moment);

// The line of a new entry: the encounter's JSON object (as the command line's --format json writes it,
// without its line end) with the entry's id, time and origin added.
std::string EntryLine(std::string_view encounterObject, std::string_view id, std::string_view time,
                      std::string_view origin);
// The same in place: the encounter's object becomes the entry's line.
void AddEntryMembers(std::string& encounterObject, std::string_view id, std::string_view time,
                     std::string_view origin);
// The line that keeps what the referee typed over an entry's text.
std::string EditedLine(std::string_view id, std::string_view time, std::string_view text);
// The line that deletes an entry without rewriting the file.
std::string DeletedLine(std::string_view id, std::string_view time);

// One entry as the journal holds it now: its own line, and its current text (the last "edited" of its
// id, else its rolled "text").
struct Entry {
    std::string Id;
    std::string Time;
    std::string Type;
    std::string Origin;
    std::string CurrentText;
    std::string Line;                   // the entry's own line, as written
    std::vector<std::string> EditLines; // its "edited" lines, as written, oldest first
};

// The entries of a journal in the file's order, deleted ones left out, and how many lines were not
// journal lines (not JSON, a torn last line, an object of no known kind), which stay in the file.
struct Entries {
    std::vector<Entry> Kept;
    std::size_t SkippedLines = 0;
};
Entries ReadEntries(const JournalLines& lines);

// What importing a file's lines into a journal appends: the entries whose ids the journal does not
// hold yet, each line as it was with "origin": "import" added where it has none, and the edited and
// deleted lines of those ids. Counts entries imported and skipped (already there, or not an entry).
struct Import {
    std::vector<std::string> Lines;
    std::size_t Imported = 0;
    std::size_t Skipped = 0;
};
Import ImportLines(const JournalLines& journal, const JournalLines& incoming);

} // namespace mirabolt::journal
