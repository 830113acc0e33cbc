#include "formats/EncounterJson.h"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <optional>
#include <unordered_map>

namespace mirabolt {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view LineEnd = "\r\n";

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (true) {
        const std::size_t end = text.find(LineEnd);
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) {
            return lines;
        }
        text.remove_prefix(end + LineEnd.size());
    }
}

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string_view WithoutLabel(std::string_view line, std::string_view label) {
    return line.starts_with(label) ? line.substr(label.size()) : line;
}

// A line's text, or null for a line that is empty or missing.
Json TextOrNull(std::string_view text) {
    return text.empty() ? Json(nullptr) : Json(text);
}

std::string_view LineAt(const std::vector<std::string_view>& lines, std::size_t index) {
    return index < lines.size() ? lines[index] : std::string_view{};
}

// A number as printed, or the text itself when it is not one.
Json NumberOrText(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc{} && end == text.data() + text.size() && !text.empty()) {
        return value;
    }
    return text;
}

// A characteristic as printed ("A5", "F0", "S3"): its number, or the code ("PS", "SP", "MR").
Json Characteristic(std::string_view printed, char letter) {
    if (printed.size() > 1 && printed.front() == letter && printed[1] >= '0' && printed[1] <= '9') {
        return NumberOrText(printed.substr(1));
    }
    return printed;
}

Json PeopleParts(const std::vector<std::string_view>& lines) {
    Json parts = Json::object();
    parts["encounter"] = WithoutLabel(LineAt(lines, 0), "Encounter: ");
    parts["reaction"] = TextOrNull(WithoutLabel(LineAt(lines, 1), "Reaction: "));
    return parts;
}

Json RandomParts(const std::vector<std::string_view>& lines) {
    Json parts = Json::object();
    parts["encounter"] = WithoutLabel(LineAt(lines, 0), "Encounter: ");
    parts["quantity"] = NumberOrText(WithoutLabel(LineAt(lines, 1), "Quantity: "));
    parts["reaction"] = TextOrNull(WithoutLabel(LineAt(lines, 2), "Reaction: "));
    parts["remarks"] = TextOrNull(WithoutLabel(LineAt(lines, 3), "Remarks: "));
    return parts;
}

// "12 Intimidator(s)  " or "1 Gatherer          ": the count, and the animal without the plural
// mark the count already tells.
void AddLabel(Json& row, std::string_view label) {
    label = Trimmed(label);
    const std::size_t space = label.find(' ');
    row["count"] = NumberOrText(label.substr(0, space));
    std::string_view animal =
        space == std::string_view::npos ? std::string_view{} : Trimmed(label.substr(space));
    if (animal.ends_with("(s)")) {
        animal.remove_suffix(3);
    }
    row["animal"] = animal;
}

Json Hits(std::string_view hits) {
    const std::size_t slash = hits.find('/');
    return Json::array(
        {NumberOrText(hits.substr(0, slash)),
         NumberOrText(slash == std::string_view::npos ? std::string_view{} : hits.substr(slash + 1))});
}

// A row line: die, label, movement, weight, hits, wounds, weapon, armour and characteristics,
// separated by TABs.
Json AnimalRowParts(std::string_view line) {
    std::array<std::string_view, 9> fields{};
    for (std::string_view& field : fields) {
        const std::size_t tab = line.find('\t');
        field = line.substr(0, tab);
        line = tab == std::string_view::npos ? std::string_view{} : line.substr(tab + 1);
    }
    Json row = Json::object();
    row["die"] = NumberOrText(fields[0]);
    AddLabel(row, fields[1]);
    row["movement"] = TextOrNull(Trimmed(fields[2]));
    row["weight"] = Trimmed(fields[3]);
    row["hits"] = Hits(Trimmed(fields[4]));
    row["wounds"] = NumberOrText(Trimmed(fields[5]));
    row["weapon"] = Trimmed(fields[6]);
    row["armor"] = Trimmed(fields[7]);
    // "A5  F2  S3", a code's letters in place of the letter and number.
    std::array<std::string_view, 3> characteristics{};
    std::string_view rest = fields[8];
    for (std::string_view& characteristic : characteristics) {
        rest = Trimmed(rest);
        const std::size_t space = rest.find(' ');
        characteristic = rest.substr(0, space);
        rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space);
    }
    row["attack"] = Characteristic(characteristics[0], 'A');
    row["flee"] = Characteristic(characteristics[1], 'F');
    row["speed"] = Characteristic(characteristics[2], 'S');
    return row;
}

// The tables (a heading "ENCOUNTER TABLE, <terrain> TERRAIN", an empty line, the column heading
// and TAB-separated rows), or the line saying no terrain was chosen, then the acknowledgement.
Json AnimalParts(const std::vector<std::string_view>& lines) {
    constexpr std::string_view HeadingStart = "ENCOUNTER TABLE, ";
    constexpr std::string_view HeadingEnd = " TERRAIN";
    constexpr std::string_view NoTerrain = "No terrain type selected.";
    Json tables = Json::array();
    Json acknowledgement = Json::array();
    std::optional<std::string_view> message;
    Json* rows = nullptr;
    for (std::string_view line : lines) {
        if (line.starts_with(HeadingStart) && line.ends_with(HeadingEnd) &&
            line.size() >= HeadingStart.size() + HeadingEnd.size()) {
            tables.push_back(Json::object());
            tables.back()["terrain"] =
                line.substr(HeadingStart.size(), line.size() - HeadingStart.size() - HeadingEnd.size());
            tables.back()["rows"] = Json::array();
            rows = &tables.back()["rows"];
        } else if (line.find('\t') != std::string_view::npos) {
            // The first TAB line of a table is its column heading, which starts with "DIE".
            if (rows != nullptr && !line.starts_with("DIE\t")) {
                rows->push_back(AnimalRowParts(line));
            }
        } else if (line == NoTerrain) {
            message = line;
        } else if (!line.empty()) {
            rows = nullptr;
            acknowledgement.push_back(line);
        }
    }
    Json parts = Json::object();
    parts["tables"] = std::move(tables);
    if (message) {
        parts["message"] = *message;
    }
    parts["acknowledgement"] = std::move(acknowledgement);
    return parts;
}

void AppendTextOutput(std::string& out, std::string_view resultText, bool crlf) {
    if (crlf) {
        out += resultText;
    } else {
        for (std::string_view line : Lines(resultText)) {
            out += line;
            out += '\n';
        }
        out.pop_back();
    }
    out += crlf ? LineEnd : "\n";
}

// Looks texts up by view, without making a string of each.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

} // namespace

struct JsonLinesWriter::State {
    std::string typeCaption;
    bool crlf = false;
    std::string shared; // the type and the modifiers, serialized once: "type":...,"modifiers":{...}
    // What follows the seed, kept for the short texts (a rumour), which repeat: serializing them
    // again for every line would cost more than rolling them.
    std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> tails;
    std::string tail;
    std::string text;

    // One serializer for the whole run, writing into serialized: the library's dump() would make a
    // serializer (and look up the locale) and a string for every value.
    std::string serialized;
    nlohmann::detail::serializer<Json> serializer{
        nlohmann::detail::output_adapter<char, std::string>(serialized), ' ', Json::error_handler_t::replace};
    Json textValue = "";

    const std::string& Serialized(const Json& value) {
        serialized.clear();
        serializer.dump(value, false, false, 0);
        return serialized;
    }
    const std::string& SerializedText(std::string_view text) {
        textValue.get_ref<std::string&>().assign(text);
        return Serialized(textValue);
    }

    // ,"text":...,<the parts>}
    void MakeTail(std::string_view resultText) {
        text.clear();
        AppendTextOutput(text, resultText, crlf);
        tail = ",\"text\":";
        tail += SerializedText(text);
        if (typeCaption == "Rumor") {
            // The rumour's line is the whole text.
            tail += ",\"rumor\":";
            tail += SerializedText(resultText);
        } else {
            const std::vector<std::string_view> lines = Lines(resultText);
            const Json parts = typeCaption == "Random"   ? RandomParts(lines)
                               : typeCaption == "Animal" ? AnimalParts(lines)
                                                         : PeopleParts(lines);
            // The parts' members, without their braces.
            const std::string& members = Serialized(parts);
            if (members.size() > 2) {
                tail += ',';
                tail.append(members, 1, members.size() - 2);
            }
        }
        tail += "}\n";
    }

    const std::string& Tail(std::string_view resultText) {
        constexpr std::size_t LongestKept = 64;
        constexpr std::size_t MostKept = 4096;
        if (resultText.size() > LongestKept) {
            MakeTail(resultText);
            return tail;
        }
        const auto found = tails.find(resultText);
        if (found != tails.end()) {
            return found->second;
        }
        if (tails.size() >= MostKept) {
            tails.clear();
        }
        MakeTail(resultText);
        return tails.emplace(std::string(resultText), tail).first->second;
    }
};

JsonLinesWriter::JsonLinesWriter(const JsonRun& run) : m_state(std::make_unique<State>()) {
    m_state->typeCaption = run.TypeCaption;
    m_state->crlf = run.Crlf;
    Json shared = Json::object();
    shared["type"] = run.TypeName;
    Json& modifiers = shared["modifiers"] = Json::object();
    for (const auto& [group, names] : run.Modifiers) {
        modifiers[group] = names;
    }
    const std::string& members = m_state->Serialized(shared);
    m_state->shared = members.substr(1, members.size() - 2);
}

JsonLinesWriter::~JsonLinesWriter() = default;

void JsonLinesWriter::Append(std::string& line, std::uint64_t seed, std::string_view resultText) {
    State& state = *m_state;
    std::array<char, 24> digits{};
    const char* const seedEnd = std::to_chars(digits.data(), digits.data() + digits.size(), seed).ptr;
    line += "{\"seed\":";
    line += state.SerializedText(
        std::string_view(digits.data(), static_cast<std::size_t>(seedEnd - digits.data())));
    line += ',';
    line += state.shared;
    line += state.Tail(resultText);
}

} // namespace mirabolt
