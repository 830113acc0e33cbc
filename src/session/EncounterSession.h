#pragma once

#include "dice/Dice.h"
#include "encounter/EncounterRecord.h"
#include "encounter/ModifierPanel.h"
#include "session/EncounterTypes.h"
#include "session/EncounterValue.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mirabolt {

enum class SessionState { Start, Choosing, Modifying, Shown };

// What the window shows, apart from the ticks (kept by the ModifierPanel). The window copies this
// after every action; it decides nothing itself.
struct WindowState {
    bool PictureShown = true;
    bool Label1Enabled = false;
    std::array<bool, GroupCount> GroupLabelEnabled{}; // Label3 .. Label7
    bool ListEnabled = false;
    std::vector<std::string> ListItems;
    bool ViewEnabled = false;
    bool SaveEnabled = false;
    bool PrintEnabled = false;
    std::string Label2Caption = "Instructions";
    // The result box's contents, CR LF line ends. Only ShowResult changes it; ResultVersion counts
    // the changes so that the window replaces the box (and what the user typed into it) only then.
    std::string ResultText = " \r\n";
    std::uint64_t ResultVersion = 0;
};

// The state of the encounter being prepared, and the actions that move it on: New Encounter, choosing
// a type and View Encounter. Quit, Save and Print belong to the window.
//
//   Start --New--> Choosing --type--> Modifying --View--> Shown
//                           --"Rumor"--------------------> Shown
//   New Encounter leads from any state to Choosing.
class EncounterSession {
  public:
    explicit EncounterSession(RandomSource& source, SeedFunction seeds = ClockSeed);

    void NewEncounter();
    // Takes the item as the chosen type; ignored unless the list is enabled and offers the item.
    void ChooseType(std::string_view item);
    // Generates the chosen encounter; ignored unless View Encounter is enabled.
    void ViewEncounter();
    // Shows a kept encounter's text again, as if it had just been viewed: the Shown state with its type
    // alone in the list, disabled, and Save and Print enabled. No encounter value goes with it.
    void ShowKept(const EncounterTypeEntry& type, std::string_view text);

    SessionState State() const { return m_state; }
    const WindowState& Window() const { return m_window; }
    const EncounterRecord& Record() const { return m_record; }
    // The encounter shown, of which the result text is the rendering; without a type until one is
    // shown. Valid until the next action.
    const EncounterValue& Encounter() const { return m_value; }
    ModifierPanel& Panel() { return m_panel; }
    const ModifierPanel& Panel() const { return m_panel; }

  private:
    void ShowResult(std::string_view text);
    void EnablePanelOf(const EncounterTypeEntry& type);
    void ShowEncounter(const EncounterTypeEntry& type);

    Dice m_dice;
    EncounterRecord m_record;
    ModifierPanel m_panel;
    WindowState m_window;
    SessionState m_state = SessionState::Start;
    const EncounterTypeEntry* m_type = nullptr; // the chosen type, whose caption the record keeps
    EncounterValue m_value;
    std::string m_text; // the text of m_value, kept so that its storage is reused
};

} // namespace mirabolt
