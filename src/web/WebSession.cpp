// The engine's encounter session, bound for the web page. The page copies State() after every action,
// exactly as the desktop window does; it decides nothing itself.

#include "animals/CharacteristicsTable.h"
#include "dice/RandomSource.h"
#include "formats/EncounterJson.h"
#include "layout/WindowLayout.h"
#include "session/EncounterSession.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace mirabolt {
namespace {

using emscripten::val;

val Text(std::string_view text) {
    return val(std::string(text));
}

// A text, or null where there is none.
val TextOrNull(std::string_view text) {
    return text.empty() ? val::null() : Text(text);
}

// A characteristic: its number, or the letters of a fixed code.
val Characteristic(int value, std::string_view code) {
    return code.empty() ? val(value) : Text(code);
}

val PeopleValue(const PeopleParts& people) {
    val parts = val::object();
    parts.set("encounter", Text(people.Encounter));
    parts.set("encounterLabelled", people.EncounterLabelled);
    parts.set("reaction", TextOrNull(people.Reaction));
    if (people.Quantity) {
        parts.set("quantity", *people.Quantity);
        parts.set("remarks", TextOrNull(people.Remarks));
    }
    return parts;
}

// A row's fields as rolled, without the padding that aligns the text's columns.
val RowValue(const AnimalRow& row) {
    val value = val::object();
    value.set("die", row.Die);
    value.set("count", AnimalCount(row));
    value.set("animal", Text(row.Behaviour));
    value.set("type", Text(row.Type));
    value.set("movement", TextOrNull(Unpadded(row.Movement)));
    value.set("weight", Text(Unpadded(row.Weight)));
    val hits = val::array();
    hits.call<void>("push", row.HitsFirst);
    hits.call<void>("push", row.HitsSecond);
    value.set("hits", hits);
    value.set("wounds", row.WoundValue);
    value.set("weapon", Text(Unpadded(row.Weapon)));
    value.set("armor", Text(Unpadded(row.Armor)));
    value.set("attack", Characteristic(row.Attack, AttackCode(row.Attack)));
    value.set("flee", Characteristic(row.Flee, FleeCode(row.Flee)));
    value.set("speed", row.Speed);
    return value;
}

val AnimalsValue(const AnimalParts& animals) {
    val parts = val::object();
    val tables = val::array();
    for (const AnimalTable& table : animals.Tables) {
        val tableValue = val::object();
        tableValue.set("terrain", Text(table.Terrain));
        val rows = val::array();
        for (const AnimalRow& row : table.Rows) {
            rows.call<void>("push", RowValue(row));
        }
        tableValue.set("rows", rows);
        tables.call<void>("push", tableValue);
    }
    parts.set("tables", tables);
    parts.set("message", TextOrNull(animals.Message));
    val acknowledgement = val::array();
    for (std::string_view line : animals.Acknowledgement) {
        acknowledgement.call<void>("push", Text(line));
    }
    parts.set("acknowledgement", acknowledgement);
    return parts;
}

constexpr const char* ShapeName(EncounterShape shape) {
    switch (shape) {
    case EncounterShape::People:
        return "people";
    case EncounterShape::Rumour:
        return "rumour";
    case EncounterShape::Animals:
        return "animals";
    }
    return "";
}

class WebSession {
  public:
    WebSession() : m_session(m_source, [this] { return m_seed; }) {}

    // New Encounter rolled with the seed high × 2^32 + low. The page draws the seed from the browser's
    // random source, or takes it from the address so that an encounter can be rolled again.
    void NewEncounter(std::uint32_t high, std::uint32_t low) {
        m_seed = (std::uint64_t{high} << 32) | low;
        m_session.NewEncounter();
    }

    void ChooseType(const std::string& item) { m_session.ChooseType(item); }

    // Ticks or unticks Check1 .. Check39 as the user did; a box the session keeps disabled stays as it is.
    bool SetTicked(int checkNumber, bool ticked) {
        if (checkNumber < 1 || checkNumber > BoxCount) {
            return false;
        }
        return m_session.Panel().SetTicked(BoxFromCheckNumber(checkNumber), ticked);
    }

    void ViewEncounter() { m_session.ViewEncounter(); }

    // Show in Window for a journal entry: its type by the journal's name for it, and its text with
    // CR LF line ends as the result box holds it. False, and nothing shown, for a type not known.
    bool ShowKept(const std::string& typeName, const std::string& text) {
        for (const EncounterTypeEntry& type : EncounterTypes) {
            if (type.Name == typeName) {
                m_session.ShowKept(type, text);
                return true;
            }
        }
        return false;
    }

    // The encounter shown as the command line's --format json writes it for the same seed, type and
    // boxes: one JSON object, without its line end. The journal's entry is this object with the
    // entry's id, time and origin added. Empty while no encounter is shown.
    std::string EncounterJson() const {
        const EncounterValue& value = m_session.Encounter();
        if (value.Type == nullptr || value.Parts == nullptr) {
            return {};
        }
        JsonNames names;
        names.Type = value.Type->Name;
        for (int group = 0; group < GroupCount; ++group) {
            names.Groups[static_cast<std::size_t>(group)] = GroupName(static_cast<Group>(group));
        }
        for (int number = 1; number <= BoxCount; ++number) {
            names.Boxes[static_cast<std::size_t>(number)] = BoxName(BoxFromCheckNumber(number));
        }
        JsonLinesWriter writer(std::move(names), LineEnds::Lf);
        std::string line;
        writer.Append(line, value, m_session.Window().ResultText);
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
        }
        return line;
    }

    // What the window shows now, controls by their layout names.
    val State() const {
        const WindowState& window = m_session.Window();
        val state = val::object();
        state.set("Picture1Shown", window.PictureShown);
        state.set("Label1Enabled", window.Label1Enabled);
        for (int group = 0; group < GroupCount; ++group) {
            state.set("Label" + std::to_string(FirstGroupLabel + group) + "Enabled",
                      window.GroupLabelEnabled[static_cast<std::size_t>(group)]);
        }
        state.set("Label2Caption", window.Label2Caption);
        state.set("List1Enabled", window.ListEnabled);
        val items = val::array();
        for (const std::string& item : window.ListItems) {
            items.call<void>("push", item);
        }
        state.set("List1Items", items);
        val enabled = val::array();
        val ticked = val::array();
        for (int number = 1; number <= BoxCount; ++number) {
            enabled.call<void>("push", m_session.Panel().IsEnabled(BoxFromCheckNumber(number)));
            ticked.call<void>("push", m_session.Panel().IsTicked(BoxFromCheckNumber(number)));
        }
        state.set("CheckEnabled", enabled); // [0] is Check1
        state.set("CheckTicked", ticked);
        state.set("Command2Enabled", window.ViewEnabled);
        state.set("Command3Enabled", window.SaveEnabled);
        state.set("Command4Enabled", window.PrintEnabled);
        state.set("Text1", window.ResultText);
        // Counts the session's replacements of the result box, so that the page replaces the box (and
        // what the user typed into it) only then. Far below 2^53, so exact as a JavaScript number.
        state.set("Text1Version", static_cast<double>(window.ResultVersion));
        return state;
    }

    // The encounter shown, as rolled: its type and shape, the seed (a decimal string, since it may not
    // fit a JavaScript number), the ticked boxes by group (check numbers, [0] is "Characters") and its
    // parts; null while none is shown. The page reads the parts from here and never from the text.
    val Encounter() const {
        const EncounterValue& value = m_session.Encounter();
        if (value.Type == nullptr || value.Parts == nullptr) {
            return val::null();
        }
        val encounter = val::object();
        encounter.set("type", Text(value.Type->Caption));
        encounter.set("shape", val(ShapeName(value.Type->Shape)));
        encounter.set("seed", std::to_string(value.Seed));
        val groups = val::array();
        for (int group = 0; group < GroupCount; ++group) {
            val boxes = val::array();
            value.TickedIn(static_cast<Group>(group)).ForEach([&](Box box) {
                boxes.call<void>("push", CheckNumber(box));
            });
            groups.call<void>("push", boxes);
        }
        encounter.set("ticked", groups);
        switch (value.Type->Shape) {
        case EncounterShape::People:
            encounter.set("people", PeopleValue(value.Parts->People));
            break;
        case EncounterShape::Rumour:
            encounter.set("rumour", Text(value.Parts->Rumour));
            break;
        case EncounterShape::Animals:
            encounter.set("animals", AnimalsValue(value.Parts->Animals));
            break;
        }
        return encounter;
    }

  private:
    Xoshiro256Source m_source;
    std::uint64_t m_seed = 0;
    EncounterSession m_session;
};

// The caption the type list shows for a type the journal names, e.g. "Patron One" for "patron-one";
// the name itself for one not known.
std::string TypeCaption(const std::string& typeName) {
    for (const EncounterTypeEntry& type : EncounterTypes) {
        if (type.Name == typeName) {
            return std::string(type.Caption);
        }
    }
    return typeName;
}

} // namespace
} // namespace mirabolt

EMSCRIPTEN_BINDINGS(mirabolt) {
    emscripten::class_<mirabolt::WebSession>("EncounterSession")
        .constructor<>()
        .function("NewEncounter", &mirabolt::WebSession::NewEncounter)
        .function("ChooseType", &mirabolt::WebSession::ChooseType)
        .function("SetTicked", &mirabolt::WebSession::SetTicked)
        .function("ViewEncounter", &mirabolt::WebSession::ViewEncounter)
        .function("ShowKept", &mirabolt::WebSession::ShowKept)
        .function("EncounterJson", &mirabolt::WebSession::EncounterJson)
        .function("State", &mirabolt::WebSession::State)
        .function("Encounter", &mirabolt::WebSession::Encounter);
    emscripten::function("TypeCaption", &mirabolt::TypeCaption);
}
