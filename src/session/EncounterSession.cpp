#include "session/EncounterSession.h"

#include "animals/AnimalEncounter.h"
#include "tables/PatronTables.h"
#include "tables/RandomEncounterTable.h"
#include "tables/RumorTable.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace mirabolt {
namespace {

using enum Box;

struct TypePanel {
    std::string_view type;
    std::initializer_list<Group> groups;
    std::initializer_list<Box> boxes;
};

// Which group labels and boxes each type enables.
const std::array<TypePanel, 5> TypePanels{{
    {"Patron One",
     {Group::Characters, Group::Skills, Group::Terms, Group::Uwp},
     {Merchant, Naval, Admin1, Streetwise1, TermsArmy, TermsMarines, TermsNavy, TermsScouts,
      Population9Plus}},
    {"Patron Two",
     {Group::Characters, Group::Terms, Group::Uwp},
     {Army, Marine, Merchant, Noble, TermsArmy, TermsMarines, TermsNavy, TermsScouts, Population9Plus}},
    {"Random",
     {Group::Terms, Group::Uwp},
     {TermsArmy, TermsMarines, TermsNavy, TermsScouts, Population9Plus}},
    {"Rumor", {}, {}},
    {"Animal",
     {Group::Uwp, Group::Terrain},
     {Size9Plus, Size4Or5, Size3Minus, Atmosphere8Plus, Atmosphere5Minus, Beach,  Broken,
      Bottom,    Cave,     Chasm,      Clear,           Crater,           Depths, Desert,
      Forest,    Jungle,   Marsh,      Mountain,        Prairie,          River,  Rough,
      Ruins,     Sargasso, SeaCave,    Shallows,        Surface,          Swamp}},
}};

constexpr std::string_view ChooseTypeText = "Select type of encounter.";
constexpr std::string_view ModifyText =
    "Select Encounter Modification variables. Select View Encounter when complete.";

} // namespace

EncounterSession::EncounterSession(RandomSource& source, SeedFunction seeds)
    : m_dice(source, std::move(seeds)) {}

// Copies into the text the box already has, so that its storage is reused from encounter to encounter.
void EncounterSession::ShowResult(std::string_view text) {
    m_window.ResultText.assign(text);
    ++m_window.ResultVersion;
}

void EncounterSession::NewEncounter() {
    m_dice.Reseed();
    m_record.Reset();
    m_window.PictureShown = false;
    m_window.Label1Enabled = true;
    m_window.GroupLabelEnabled.fill(false);
    m_panel.DisableAll();
    m_panel.UntickAll();
    m_window.ListEnabled = true;
    m_window.ViewEnabled = false;
    m_window.SaveEnabled = false;
    m_window.PrintEnabled = false;
    m_window.Label2Caption = "Instructions";
    m_window.ListItems.assign(EncounterTypes.begin(), EncounterTypes.end());
    ShowResult(ChooseTypeText);
    m_state = SessionState::Choosing;
}

void EncounterSession::EnableBoxesOf(std::string_view type) {
    for (const TypePanel& entry : TypePanels) {
        if (entry.type != type) {
            continue;
        }
        for (Group group : entry.groups) {
            m_window.GroupLabelEnabled[static_cast<std::size_t>(group)] = true;
        }
        for (Box box : entry.boxes) {
            m_panel.SetEnabled(box, true);
        }
    }
}

void EncounterSession::ChooseType(std::string_view item) {
    const auto& items = m_window.ListItems;
    if (!m_window.ListEnabled || std::find(items.begin(), items.end(), item) == items.end()) {
        return;
    }
    m_record.EncounterType.assign(item);
    // From here on the type is read from the record: item may be one of the list's own texts, which
    // the next line removes.
    const std::string_view type = m_record.EncounterType;
    m_window.ListItems.assign(1, m_record.EncounterType);
    m_window.Label1Enabled = false;
    m_window.ListEnabled = false;
    m_window.ViewEnabled = true;
    EnableBoxesOf(type);
    if (type == "Rumor") {
        Rumor();
        return;
    }
    ShowResult(ModifyText);
    m_state = SessionState::Modifying;
}

void EncounterSession::Rumor() {
    ShowResult(RumorLine(m_dice));
    m_window.Label2Caption = "Encounter Details";
    m_window.ViewEnabled = false;
    m_window.SaveEnabled = true;
    m_window.PrintEnabled = true;
    m_state = SessionState::Shown;
}

void EncounterSession::ViewEncounter() {
    if (!m_window.ViewEnabled) {
        return;
    }
    // The ticks stay until the generator has read them.
    m_window.GroupLabelEnabled.fill(false);
    m_panel.DisableAll();
    m_window.Label2Caption = "Encounter Details";

    const std::string_view type = m_record.EncounterType;
    if (type == "Patron One") {
        PatronOne(m_record, m_panel, m_dice);
    } else if (type == "Patron Two") {
        PatronTwo(m_record, m_panel, m_dice);
    } else if (type == "Random") {
        Random(m_record, m_panel, m_dice);
    } else if (type == "Animal") {
        animal(m_record, m_panel, m_dice);
        AppendAcknowledgement(m_record);
    }
    m_window.ViewEnabled = false;
    ShowResult(m_record.EncounterText);
    m_window.SaveEnabled = true;
    m_window.PrintEnabled = true;
    m_panel.UntickAll();
    m_state = SessionState::Shown;
}

} // namespace mirabolt
