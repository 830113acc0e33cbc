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

} // namespace

struct JsonLinesWriter::State {
    JsonNames names;
    LineEnds ends = LineEnds::Lf;
    rapidjson::StringBuffer buffer;
    Writer writer{buffer};
    std::string text;
    // The modifiers, serialized once for the ticks of the run (which change only if the ticks do).
    BoxSet modifiersOf;
    std::string modifiers;

    const std::string& Modifiers(BoxSet ticked, const EncounterValue& value) {
        if (!modifiers.empty() && modifiersOf.Bits == ticked.Bits) {
            return modifiers;
        }
        rapidjson::StringBuffer groupBuffer;
        Writer groups(groupBuffer);
        groups.StartObject();
        for (int group = 0; group < GroupCount; ++group) {
            Key(groups, names.Groups[static_cast<std::size_t>(group)]);
            groups.StartArray();
            value.TickedIn(static_cast<Group>(group)).ForEach([&](Box box) {
                String(groups, names.Boxes[static_cast<std::size_t>(CheckNumber(box))]);
            });
            groups.EndArray();
        }
        groups.EndObject();
        modifiers.assign(groupBuffer.GetString(), groupBuffer.GetSize());
        modifiersOf = ticked;
        return modifiers;
    }
};

JsonLinesWriter::JsonLinesWriter(JsonNames names, LineEnds ends) : m_state(std::make_unique<State>()) {
    m_state->names = std::move(names);
    m_state->ends = ends;
}

JsonLinesWriter::~JsonLinesWriter() = default;

void JsonLinesWriter::Append(std::string& line, const EncounterValue& value, std::string_view text) {
    State& state = *m_state;
    const std::string& modifiers = state.Modifiers(value.Ticked, value);
    state.buffer.Clear();
    Writer& writer = state.writer;
    writer.Reset(state.buffer);

    writer.StartObject();
    // A string: such numbers do not fit a JavaScript number.
    std::array<char, 24> digits{};
    const char* const seedEnd = std::to_chars(digits.data(), digits.data() + digits.size(), value.Seed).ptr;
    Key(writer, "seed");
    String(writer, std::string_view(digits.data(), static_cast<std::size_t>(seedEnd - digits.data())));
    Key(writer, "type");
    String(writer, state.names.Type);
    Key(writer, "modifiers");
    writer.RawValue(modifiers.data(), modifiers.size(), rapidjson::kObjectType);
    state.text.clear();
    AppendAsLines(state.text, text, state.ends);
    Key(writer, "text");
    String(writer, state.text);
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
    line.append(state.buffer.GetString(), state.buffer.GetSize());
    line += '\n';
}

} // namespace mirabolt
