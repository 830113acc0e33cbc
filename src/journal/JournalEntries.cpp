#include "journal/JournalEntries.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <random>
#include <unordered_map>
#include <unordered_set>

namespace mirabolt::journal {

namespace {

using nlohmann::json;

// The kinds of journal line, told apart by their members.
enum class Kind { Entry, Edited, Deleted, Other };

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

json Parse(const std::string& line) {
    return json::parse(line, nullptr, /*allow_exceptions=*/false);
}

// A JSON object's text with one more member before its closing brace.
std::string WithMember(std::string_view object, std::string_view name, std::string_view value) {
    std::string line(object);
    const std::size_t close = line.find_last_of('}');
    if (close == std::string::npos) {
        return line;
    }
    const bool empty = line.find_first_not_of(" \t\r\n", line.find('{') + 1) == close;
    line.insert(close, (empty ? "" : ",") + json(name).dump() + ":" + json(value).dump());
    return line;
}

} // namespace

std::string NewEntryId() {
    static thread_local std::random_device device;
    static constexpr std::array<char, 16> Hex{'0', '1', '2', '3', '4', '5', '6', '7',
                                              '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    std::string id;
    id.reserve(32);
    for (int word = 0; word < 4; ++word) {
        std::uint32_t bits = device();
        for (int digit = 0; digit < 8; ++digit) {
            id += Hex[bits & 0xF];
            bits >>= 4;
        }
    }
    return id;
}

std::string JournalTime(std::chrono::system_clock::time_point moment) {
    const auto since = moment.time_since_epoch();
    const auto seconds = std::chrono::floor<std::chrono::seconds>(since);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(since - seconds).count();
    const std::time_t whole = seconds.count();
    std::tm utc{};
    gmtime_r(&whole, &utc);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%S", &utc);
    std::array<char, 40> stamped{};
    std::snprintf(stamped.data(), stamped.size(), "%s.%03dZ", text.data(), static_cast<int>(millis));
    return stamped.data();
}

std::string EntryLine(std::string_view encounterObject, std::string_view id, std::string_view time,
                      std::string_view origin) {
    std::string line = WithMember(encounterObject, "id", id);
    line = WithMember(line, "time", time);
    return WithMember(line, "origin", origin);
}

std::string EditedLine(std::string_view id, std::string_view time, std::string_view text) {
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
            const auto found = at.find(line["id"].get<std::string>());
            if (found != at.end()) {
                entries.Kept[found->second].CurrentText = line["edited"].get<std::string>();
                entries.Kept[found->second].EditLines.push_back(text);
            }
            break;
        }
        case Kind::Deleted:
            deleted.insert(line["id"].get<std::string>());
            break;
        case Kind::Other:
            ++entries.SkippedLines;
            break;
        }
    }
    if (!deleted.empty()) {
        std::erase_if(entries.Kept, [&](const Entry& entry) { return deleted.count(entry.Id) > 0; });
    }
    return entries;
}

Import ImportLines(const JournalLines& journal, const JournalLines& incoming) {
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
            if (known.count(id) || fresh.count(id)) {
                ++import.Skipped;
                continue;
            }
            fresh.insert(id);
            ++import.Imported;
            import.Lines.push_back(line.contains("origin") ? text : WithMember(text, "origin", OriginImport));
        } else if (kind == Kind::Edited || kind == Kind::Deleted) {
            if (fresh.count(line["id"].get<std::string>())) {
                import.Lines.push_back(text);
            }
        } else if (!text.empty()) {
            ++import.Skipped;
        }
    }
    return import;
}

} // namespace mirabolt::journal
