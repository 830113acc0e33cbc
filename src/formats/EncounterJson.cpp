#include "formats/EncounterJson.h"

#include "animals/CharacteristicsTable.h"

// The writer's scan for characters to escape, sixteen at a time: every x86-64 processor has SSE2.
#if defined(__SSE2__) && !defined(RAPIDJSON_SSE2)
#define RAPIDJSON_SSE2
#endif
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <array>
#include <charconv>
#include <unordered_map>
#include <utility>

namespace mirabolt {
namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

void String(Writer& writer, std::string_view text) {
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

void Key(Writer& writer, std::string_view key) {
    writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
}

// A text, or null where there is none.
void StringOrNull(Writer& writer, std::string_view text) {
    if (text.empty()) {
        writer.Null();
    } else {
        String(writer, text);
    }
}

// A characteristic: its number, or the letters of a fixed code.
void Characteristic(Writer& writer, int value, std::string_view code) {
    if (code.empty()) {
        writer.Int(value);
    } else {
        String(writer, code);
    }
}

void PeopleMembers(Writer& writer, const PeopleParts& people) {
    Key(writer, "encounter");
    String(writer, people.Encounter);
    Key(writer, "reaction");
    StringOrNull(writer, people.Reaction);
    if (people.Quantity) {
        Key(writer, "quantity");
        writer.Int(*people.Quantity);
        Key(writer, "remarks");
        StringOrNull(writer, people.Remarks);
    }
}

// A row's fields as rolled, without the padding that aligns the text's columns.
void Row(Writer& writer, const AnimalRow& row) {
    writer.StartObject();
    Key(writer, "die");
    writer.Int(row.Die);
    Key(writer, "count");
    writer.Int(AnimalCount(row));
    Key(writer, "animal");
    String(writer, row.Behaviour);
    Key(writer, "movement");
    StringOrNull(writer, Unpadded(row.Movement));
    Key(writer, "weight");
    String(writer, Unpadded(row.Weight));
    Key(writer, "hits");
    writer.StartArray();
    writer.Int(row.HitsFirst);
    writer.Int(row.HitsSecond);
    writer.EndArray();
    Key(writer, "wounds");
    writer.Int(row.WoundValue);
    Key(writer, "weapon");
    String(writer, Unpadded(row.Weapon));
    Key(writer, "armor");
    String(writer, Unpadded(row.Armor));
    Key(writer, "attack");
    Characteristic(writer, row.Attack, AttackCode(row.Attack));
    Key(writer, "flee");
    Characteristic(writer, row.Flee, FleeCode(row.Flee));
    Key(writer, "speed");
    writer.Int(row.Speed);
    writer.EndObject();
}

void AnimalMembers(Writer& writer, const AnimalParts& animals) {
    Key(writer, "tables");
    writer.StartArray();
    for (const AnimalTable& table : animals.Tables) {
        writer.StartObject();
        Key(writer, "terrain");
        String(writer, table.Terrain);
        Key(writer, "rows");
        writer.StartArray();
        for (const AnimalRow& row : table.Rows) {
            Row(writer, row);
        }
        writer.EndArray();
        writer.EndObject();
    }
    writer.EndArray();
    if (!animals.Message.empty()) {
        Key(writer, "message");
        String(writer, animals.Message);
    }
    Key(writer, "acknowledgement");
    writer.StartArray();
    for (std::string_view line : animals.Acknowledgement) {
        String(writer, line);
    }
    writer.EndArray();
}

// The text of a buffer holding one object, without its closing brace: its opening brace and members.
std::string_view OpenObject(const rapidjson::StringBuffer& buffer) {
    return {buffer.GetString(), buffer.GetSize() - 1};
}

// The same without its opening brace either: its members alone.
std::string_view Members(const rapidjson::StringBuffer& buffer) {
    return {buffer.GetString() + 1, buffer.GetSize() - 2};
}

// Looks a rumour's phrase up by its address: the phrases are the table's own texts.
struct CachedTail {
    std::string text;
    std::string tail;
};

} // namespace

// A line is written in three pieces, each serialized by the library as an object whose members are
// then joined: the seed; the type and the modifiers, which a run repeats and which are serialized
// again only when the ticks change; and the text and the parts.
struct JsonLinesWriter::State {
    JsonNames names;
    LineEnds ends = LineEnds::Lf;
    rapidjson::StringBuffer buffer;
    Writer writer{buffer};
    std::string text;
    BoxSet sharedOf;
    std::string shared; // "type":...,"modifiers":{...}
    bool sharedMade = false;
    // A rumour's tail, by its phrase: there are few of them, and serializing them again for every
    // line would cost more than rolling them.
    std::unordered_map<const char*, CachedTail> rumourTails;

    void Start() {
        buffer.Clear();
        writer.Reset(buffer);
        writer.StartObject();
    }

    const std::string& Shared(const EncounterValue& value) {
        if (sharedMade && sharedOf.Bits == value.Ticked.Bits) {
            return shared;
        }
        Start();
        Key(writer, "type");
        String(writer, names.Type);
        Key(writer, "modifiers");
        writer.StartObject();
        for (int group = 0; group < GroupCount; ++group) {
            Key(writer, names.Groups[static_cast<std::size_t>(group)]);
            writer.StartArray();
            value.TickedIn(static_cast<Group>(group)).ForEach([&](Box box) {
                String(writer, names.Boxes[static_cast<std::size_t>(CheckNumber(box))]);
            });
            writer.EndArray();
        }
        writer.EndObject();
        writer.EndObject();
        shared.assign(Members(buffer));
        sharedOf = value.Ticked;
        sharedMade = true;
        return shared;
    }

    void MakeTail(const EncounterValue& value, std::string_view resultText) {
        text.clear();
        AppendAsLines(text, resultText, ends);
        Start();
        Key(writer, "text");
        String(writer, text);
        if (value.Type != nullptr && value.Parts != nullptr) {
            switch (value.Type->Shape) {
            case EncounterShape::People:
                PeopleMembers(writer, value.Parts->People);
                break;
            case EncounterShape::Rumour:
                Key(writer, "rumor");
                String(writer, value.Parts->Rumour);
                break;
            case EncounterShape::Animals:
                AnimalMembers(writer, value.Parts->Animals);
                break;
            }
        }
        writer.EndObject();
    }

    // The tail as made last: its members, the closing brace and the line end.
    static void AppendMadeTail(std::string& line, const rapidjson::StringBuffer& made) {
        line += ',';
        line.append(made.GetString() + 1, made.GetSize() - 1);
        line += '\n';
    }

    void AppendTail(std::string& line, const EncounterValue& value, std::string_view resultText) {
        const bool rumour =
            value.Type != nullptr && value.Parts != nullptr && value.Type->Shape == EncounterShape::Rumour;
        if (!rumour) {
            // Straight from the buffer: an animal encounter's tail is tens of kilobytes.
            MakeTail(value, resultText);
            AppendMadeTail(line, buffer);
            return;
        }
        CachedTail& cached = rumourTails[value.Parts->Rumour.data()];
        if (cached.tail.empty() || cached.text != resultText) {
            MakeTail(value, resultText);
            cached.text.assign(resultText);
            cached.tail.clear();
            AppendMadeTail(cached.tail, buffer);
        }
        line += cached.tail;
    }
};

JsonLinesWriter::JsonLinesWriter(JsonNames names, LineEnds ends) : m_state(std::make_unique<State>()) {
    m_state->names = std::move(names);
    m_state->ends = ends;
}

JsonLinesWriter::~JsonLinesWriter() = default;

void JsonLinesWriter::Append(std::string& line, const EncounterValue& value, std::string_view text) {
    State& state = *m_state;
    // A string: such numbers do not fit a JavaScript number.
    std::array<char, 24> digits{};
    const char* const seedEnd = std::to_chars(digits.data(), digits.data() + digits.size(), value.Seed).ptr;
    state.Start();
    Key(state.writer, "seed");
    String(state.writer, std::string_view(digits.data(), static_cast<std::size_t>(seedEnd - digits.data())));
    state.writer.EndObject();
    // Each piece is taken out of the one buffer before the next is written into it.
    line += OpenObject(state.buffer);
    line += ',';
    line += state.Shared(value);
    state.AppendTail(line, value, text);
}

JsonNames JsonNamesOf(const EncounterTypeEntry& type) {
    JsonNames names;
    names.Type = type.Name;
    for (int group = 0; group < GroupCount; ++group) {
        names.Groups[static_cast<std::size_t>(group)] = GroupName(static_cast<Group>(group));
    }
    for (int number = 1; number <= BoxCount; ++number) {
        names.Boxes[static_cast<std::size_t>(number)] = BoxName(BoxFromCheckNumber(number));
    }
    return names;
}

} // namespace mirabolt
