/*
 * Drives the encounter window's states: each action updates the record, the modifier panel and a
 * WindowState that the window copies. NewEncounter offers every type, ChooseType narrows the list
 * to one and enables that type's groups and boxes, and ShowEncounter generates and renders the
 * encounter. ShowKept restores a saved text without generating anything. Each change of the result
 * text passes through ShowResult.
 */
#include "session/EncounterSession.h"

#include <algorithm>
#include <utility>

namespace mirabolt {
namespace {

constexpr std::string_view ChooseTypeText = "Select type of encounter.";
constexpr std::string_view ModifyText =
    "Select Encounter Modification variables. Select View Encounter when complete.";

} // namespace

EncounterSession::EncounterSession(RandomSource& source, SeedFunction seeds)
    : m_dice(source, std::move(seeds)) {}

// Copies into the text the box already has, so that its storage is reused from encounter to encounter.
void EncounterSession::ShowResult(std::string_view text) {
    m_window.ResultText.assign(text);
    // Bumped even when the text is unchanged, so the window still replaces whatever the user
    // typed.
    ++m_window.ResultVersion;
}

void EncounterSession::NewEncounter() {
    // A fresh seed for each encounter; ShowEncounter stores it in the encounter value.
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
    // Resized and assigned in place, so the strings' storage is reused, as with the result text.
    m_window.ListItems.resize(EncounterTypes.size());
    for (std::size_t i = 0; i < EncounterTypes.size(); ++i) {
        m_window.ListItems[i].assign(EncounterTypes[i].Caption);
    }
    m_type = nullptr;
    m_value = {};
    ShowResult(ChooseTypeText);
    m_state = SessionState::Choosing;
}

void EncounterSession::EnablePanelOf(const EncounterTypeEntry& type) {
    type.Groups.ForEach(
        [this](Group group) { m_window.GroupLabelEnabled[static_cast<std::size_t>(group)] = true; });
    type.Boxes.ForEach([this](Box box) { m_panel.SetEnabled(box, true); });
}

void EncounterSession::ChooseType(std::string_view item) {
    const auto& items = m_window.ListItems;
    // Checked against what the list offers now, not against all types: after a choice it holds
    // only that caption.
    if (!m_window.ListEnabled || std::find(items.begin(), items.end(), item) == items.end()) {
        return;
    }
    const EncounterTypeEntry* type = EncounterTypeOf(item);
    if (type == nullptr) {
        return;
    }
    m_type = type;
    m_record.EncounterType.assign(type->Caption);
    m_window.ListItems.assign(1, m_record.EncounterType);
    m_window.Label1Enabled = false;
    m_window.ListEnabled = false;
    m_window.ViewEnabled = true;
    EnablePanelOf(*type);
    // Such a type skips Modifying and is generated at once, before the user can tick any box.
    if (type->ShownWhenChosen) {
        ShowEncounter(*type);
        return;
    }
    ShowResult(ModifyText);
    m_state = SessionState::Modifying;
}

void EncounterSession::ViewEncounter() {
    if (!m_window.ViewEnabled || m_type == nullptr) {
        return;
    }
    // The ticks stay until the generator has read them.
    m_window.GroupLabelEnabled.fill(false);
    m_panel.DisableAll();
    ShowEncounter(*m_type);
    m_panel.UntickAll();
}

void EncounterSession::ShowKept(const EncounterTypeEntry& type, std::string_view text) {
    // Reset, so Record() no longer holds the fields of the previous encounter.
    m_record.Reset();
    m_record.EncounterType.assign(type.Caption);
    m_window.PictureShown = false;
    m_window.Label1Enabled = false;
    m_window.GroupLabelEnabled.fill(false);
    m_panel.DisableAll();
    m_panel.UntickAll();
    m_window.ListEnabled = false;
    m_window.ListItems.assign(1, m_record.EncounterType);
    m_window.ViewEnabled = false;
    m_window.Label2Caption = "Encounter Details";
    m_type = &type;
    // A kept text has no value, so Encounter() has no type even though m_type is set.
    m_value = {};
    ShowResult(text);
    m_window.SaveEnabled = true;
    m_window.PrintEnabled = true;
    m_state = SessionState::Shown;
}

// Rolls the encounter and shows it; from here on only a new encounter can be made.
void EncounterSession::ShowEncounter(const EncounterTypeEntry& type) {
    m_window.Label2Caption = "Encounter Details";
    type.Generate(m_record, m_panel, m_dice);
    // Taken after Generate, so the seed and ticks are those this encounter was rolled with.
    m_value = {&type, m_dice.Seed(), m_panel.Ticked(), &m_record.Parts};
    // AppendText appends, so the previous encounter's text must be removed first.
    m_text.clear();
    AppendText(m_text, m_value);
    m_window.ViewEnabled = false;
    ShowResult(m_text);
    m_window.SaveEnabled = true;
    m_window.PrintEnabled = true;
    m_state = SessionState::Shown;
}

} // namespace mirabolt
