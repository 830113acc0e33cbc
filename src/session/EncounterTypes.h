#pragma once

#include "animals/AnimalEncounter.h"
#include "dice/Dice.h"
#include "encounter/EncounterRecord.h"
#include "encounter/ModifierPanel.h"
#include "tables/PatronTables.h"
#include "tables/RandomEncounterTable.h"
#include "tables/RumorTable.h"

#include <array>
#include <string_view>

namespace mirabolt {

// Rolls one encounter of a type from the ticks of the panel, and gives the text to show. The text
// stays valid until the record changes.
using Generator = std::string_view (*)(EncounterRecord& record, const ModifierPanel& panel, Dice& dice);

// One encounter type: everything the front ends and the session need to know about it.
struct EncounterTypeEntry {
    std::string_view Caption; // as the type list offers it, and as the record keeps it
    GroupSet Groups;          // the group labels enabled once the type is chosen
    BoxSet Boxes;             // the boxes enabled once the type is chosen
    Generator Generate;
    bool ShownWhenChosen; // rolled and shown at once, without View Encounter
};

namespace generators {

// A generator that leaves its result in EncounterText.
template <void (*Fill)(EncounterRecord&, const ModifierPanel&, Dice&)>
std::string_view ShowsEncounterText(EncounterRecord& record, const ModifierPanel& panel, Dice& dice) {
    Fill(record, panel, dice);
    return record.EncounterText;
}

// The animal tables, then the acknowledgement block.
inline std::string_view AnimalTablesAndAcknowledgement(EncounterRecord& record, const ModifierPanel& panel,
                                                       Dice& dice) {
    animal(record, panel, dice);
    AppendAcknowledgement(record);
    return record.EncounterText;
}

// A rumour needs neither the record nor the ticks.
inline std::string_view RumorLine(EncounterRecord& /*record*/, const ModifierPanel& /*panel*/, Dice& dice) {
    return Rumor(dice);
}

} // namespace generators

inline constexpr BoxSet TermsBoxes = BoxRange(Box::TermsArmy, Box::TermsScouts);

// The five types, in the order the type list offers them: the one place that says what a type
// enables and which generator rolls it.
// clang-format off
inline constexpr std::array<EncounterTypeEntry, 5> EncounterTypes{{
    {"Patron One",
     GroupsOf(Group::Characters, Group::Skills, Group::Terms, Group::Uwp),
     BoxesOf(Box::Merchant, Box::Naval, Box::Admin1, Box::Streetwise1, Box::Population9Plus) | TermsBoxes,
     generators::ShowsEncounterText<PatronOne>, false},
    {"Patron Two",
     GroupsOf(Group::Characters, Group::Terms, Group::Uwp),
     BoxesOf(Box::Army, Box::Marine, Box::Merchant, Box::Noble, Box::Population9Plus) | TermsBoxes,
     generators::ShowsEncounterText<PatronTwo>, false},
    {"Random",
     GroupsOf(Group::Terms, Group::Uwp),
     BoxesOf(Box::Population9Plus) | TermsBoxes,
     generators::ShowsEncounterText<Random>, false},
    {"Rumor",
     GroupsOf(),
     BoxesOf(),
     generators::RumorLine, true},
    {"Animal",
     GroupsOf(Group::Uwp, Group::Terrain),
     BoxRange(Box::Size9Plus, Box::Atmosphere5Minus) | BoxRange(Box::Beach, Box::Swamp),
     generators::AnimalTablesAndAcknowledgement, false},
}};
// clang-format on

// The type of this caption, or nullptr when no type has it.
constexpr const EncounterTypeEntry* EncounterTypeOf(std::string_view caption) {
    for (const EncounterTypeEntry& type : EncounterTypes) {
        if (type.Caption == caption) {
            return &type;
        }
    }
    return nullptr;
}

} // namespace mirabolt
