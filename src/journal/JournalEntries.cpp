/*
 * Builds and reads the lines of a JSON Lines journal. A new entry is made by splicing id, time and
 * origin members into the text of an encounter's JSON object without parsing it again, while edits
 * and deletions are small objects of their own that carry the same id. ReadEntries replays every
 * line in file order: an id's first entry holds, each later edited line replaces its text, and
 * deleted ids are dropped at the end. ImportLines filters another file's lines against the ids the
 * journal already holds. Both readers sort each parsed line with KindOf.
 */
#include "journal/JournalEntries.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <initializer_list>
#include <random>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace mirabolt::journal {

namespace {

using nlohmann::json;

// The kinds of journal line, told apart by their members.
enum class Kind { Entry, Edited, Deleted, Other };

// The checks run in order. A line first needs string "id" and "time" members. Then the mere
// presence of "edited" makes it an edit, or Other when that member is not a string, even if it
// also has "text". Next "deleted" must be exactly true, so {"id":"a","time":"t","deleted":false}
// is Other. Only after that do string "text" and "type" make an Entry.
Kind KindOf(const json& line) {
    if (!line.is_object() || !line.contains("id") || !line["id"].is_string() || !line.contains("time") ||
        !line["time"].is_string()) {
        return Kind::Other;
    }
    if (line.contains("edited")) {
        return line["edited"].is_string() ? Kind::Edited : Kind::Other;
    }
    if (line.contains("deleted")) {
        return line["deleted"] == true ? Kind::Deleted : Kind::Other;
    }
    if (line.contains("text") && line["text"].is_string() && line.contains("type") &&
        line["type"].is_string()) {
        return Kind::Entry;
    }
    return Kind::Other;
}

// Malformed input, such as a torn last line, yields a discarded value instead of an exception; it
// is not an object, so KindOf returns Other for it.
json Parse(const std::string& line) {
    return json::parse(line, nullptr, /*allow_exceptions=*/false);
}

// A JSON string of text. Ids, times and origins need no escaping, and are copied as they are without
// the library's serializer, which costs more than they do.
std::string Quoted(std::string_view text) {
    // Printable ASCII with no quote or backslash can be wrapped in quotes as it stands: "import"
    // becomes "\"import\"". A tab, a control byte or any byte of 0x7F and above goes through the
    // serializer instead.
    const bool plain = std::all_of(text.begin(), text.end(),
                                   [](char c) { return c >= 0x20 && c < 0x7F && c != '"' && c != '\\'; });
    if (!plain) {
        return json(text).dump();
    }
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.append(1, '"').append(text).append(1, '"');
    return quoted;
}

// Adds members, each given as "name":value, to a JSON object's text, before its closing brace. In
// place: an entry's object can be tens of kilobytes.
void AddMembers(std::string& object,
                std::initializer_list<std::pair<std::string_view, std::string_view>> members) {
    // The last closing brace is taken as the object's end; text without one is left unchanged.
    const std::size_t close = object.find_last_of('}');
    if (close == std::string::npos) {
        return;
    }
    // An object with nothing but whitespace between its first '{' and that brace takes no comma
    // before its first new member. So "{}" becomes {"id":"…"}, but {"a":1} becomes
    // {"a":1,"id":"…"}.
    const bool empty = object.find_first_not_of(" \t\r\n", object.find('{') + 1) == close;
    std::string added;
    for (const auto& [name, value] : members) {
        if (!empty || !added.empty()) {
            added += ',';
        }
        added += Quoted(name) + ":" + Quoted(value);
    }
    // The members go in just before the brace, so anything after the brace stays where it was.
    object.insert(close, added);
}

} // namespace

std::string NewEntryId() {
    // Each thread has its own device, so concurrent calls never share one.
    static thread_local std::random_device device;
    static constexpr std::array<char, 16> Hex{'0', '1', '2', '3', '4', '5', '6', '7',
                                              '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    std::string id;
    id.reserve(32);
    for (int word = 0; word < 4; ++word) {
        std::uint32_t bits = device();
        for (int digit = 0; digit < 8; ++digit) {
            // Each 32-bit word gives eight digits, lowest nibble first: 0x1234ABCD gives
            // "dcba4321". Four words fill the 32 digits reserved.
            id += Hex[bits & 0xF];
            bits >>= 4;
        }
    }
    return id;
}

std::string JournalTime(std::chrono::system_clock::time_point moment) {
    const auto since = moment.time_since_epoch();
    // Floor rather than truncation keeps the milliseconds in 0..999 for moments before the epoch:
    // −1.5 s floors to −2 s, leaving 500 ms.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(since);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(since - seconds).count();
    const std::time_t whole = seconds.count();
    std::tm utc{};
    gmtime_r(&whole, &utc);
    // Formatted by hand rather than by strftime, which looks the local time zone up on every call.
    std::array<char, 96> stamped{}; // room for any int the compiler can imagine in each field
    // tm_year counts from 1900 and tm_mon from 0, hence the additions.
    std::snprintf(stamped.data(), stamped.size(), "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return stamped.data();
}

std::string EntryLine(std::string_view encounterObject, std::string_view id, std::string_view time,
                      std::string_view origin) {
    // Copies the encounter's text, so the caller's text stays as it was.
    std::string line(encounterObject);
    AddEntryMembers(line, id, time, origin);
    return line;
}

void AddEntryMembers(std::string& encounterObject, std::string_view id, std::string_view time,
                     std::string_view origin) {
    // The members are appended in this order at the object's end, after the encounter's own
    // members.
    AddMembers(encounterObject, {{"id", id}, {"time", time}, {"origin", origin}});
}

std::string EditedLine(std::string_view id, std::string_view time, std::string_view text) {
    // The edited text may hold anything, so the library serializes the whole object.
    return json{{"id", id}, {"time", time}, {"edited", text}}.dump();
}

std::string DeletedLine(std::string_view id, std::string_view time) {
    return json{{"id", id}, {"time", time}, {"deleted", true}}.dump();
}

Entries ReadEntries(const JournalLines& lines) {
    Entries entries;
    std::unordered_map<std::string, std::size_t> at; // id -> index in Kept
    std::unordered_set<std::string> deleted;
    for (const std::string& text : lines.Lines) {
        const json line = Parse(text);
        switch (KindOf(line)) {
        case Kind::Entry: {
            const std::string id = line["id"].get<std::string>();
            // Only ids already read are looked up here, so a second entry with a known id is
            // ignored entirely.
            if (at.count(id)) {
                break; // an id's first entry holds; a copy changes nothing
            }
            Entry entry;
            entry.Id = id;
            entry.Time = line["time"].get<std::string>();
            entry.Type = line["type"].get<std::string>();
            entry.Origin = line.value("origin", std::string());
            entry.CurrentText = line["text"].get<std::string>();
            entry.Line = text;
            at.emplace(id, entries.Kept.size());
            entries.Kept.push_back(std::move(entry));
            break;
        }
        case Kind::Edited: {
            // An edit whose id has no entry read so far, whether it is unknown or comes before its
            // entry, is dropped without being counted as skipped.
            const auto found = at.find(line["id"].get<std::string>());
            if (found != at.end()) {
                entries.Kept[found->second].CurrentText = line["edited"].get<std::string>();
                entries.Kept[found->second].EditLines.push_back(text);
            }
            break;
        }
        // Deletions are applied only after every line is read. A deleted line that comes before
        // its entry still removes it, and edits to a deleted entry do no harm.
        case Kind::Deleted:
            deleted.insert(line["id"].get<std::string>());
            break;
        case Kind::Other:
            ++entries.SkippedLines;
            break;
        }
    }
    if (!deleted.empty()) {
        // erase_if keeps the survivors in file order. The indices in at go stale after this, but
        // they are not used again.
        std::erase_if(entries.Kept, [&](const Entry& entry) { return deleted.count(entry.Id) > 0; });
    }
    return entries;
}

Import ImportLines(const JournalLines& journal, const JournalLines& incoming) {
    // Only entry lines of the journal count as known, not its edited or deleted lines.
    std::unordered_set<std::string> known;
    for (const std::string& text : journal.Lines) {
        const json line = Parse(text);
        if (KindOf(line) == Kind::Entry) {
            known.insert(line["id"].get<std::string>());
        }
    }
    Import import;
    std::unordered_set<std::string> fresh; // ids this import brings
    for (const std::string& text : incoming.Lines) {
        const json line = Parse(text);
        const Kind kind = KindOf(line);
        if (kind == Kind::Entry) {
            const std::string id = line["id"].get<std::string>();
            // Both an id the journal holds and a repeat within the incoming lines count as
            // skipped.
            if (known.count(id) || fresh.count(id)) {
                ++import.Skipped;
                continue;
            }
            fresh.insert(id);
            ++import.Imported;
            // A line that already has an "origin" member of any type is kept byte for byte. Any
            // other line gets "origin":"import" spliced in.
            if (line.contains("origin")) {
                import.Lines.push_back(text);
            } else {
                AddMembers(import.Lines.emplace_back(text), {{"origin", OriginImport}});
            }
        } else if (kind == Kind::Edited || kind == Kind::Deleted) {
            // Edits and deletions follow only ids this import brings. Those for other ids, or
            // those that come before their entry in the incoming lines, are dropped without being
            // counted.
            if (fresh.count(line["id"].get<std::string>())) {
                import.Lines.push_back(text);
            }
        } else if (!text.empty()) {
            // Empty lines vanish silently, while every other line of no known kind counts as
            // skipped.
            ++import.Skipped;
        }
    }
    return import;
}

} // namespace mirabolt::journal
