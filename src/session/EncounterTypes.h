#pragma once

#include "animals/AnimalEncounter.h"
#include "dice/Dice.h"
#include "encounter/EncounterParts.h"
#include "encounter/EncounterRecord.h"
#include "encounter/ModifierPanel.h"
#include "tables/PatronTables.h"
#include "tables/RandomEncounterTable.h"
#include "tables/RumorTable.h"

#include <array>
#include <string_view>

namespace mirabolt {

// Rolls one encounter of a type from the ticks of the panel into the record's parts.
using Generator = void (*)(EncounterRecord& record, const ModifierPanel& panel, Dice& dice);

// One encounter type: everything the front ends and the session need to know about it.
struct EncounterTypeEntry {
    std::string_view Caption; // as the type list offers it, and as the record keeps it
    GroupSet Groups;          // the group labels enabled once the type is chosen
    BoxSet Boxes;             // the boxes enabled once the type is chosen
    Generator Generate;
    bool ShownWhenChosen;         // rolled and shown at once, without View Encounter
    EncounterShape Shape;         // which of the record's parts the generator fills
    std::string_view Name;        // as the command line, the JSON and the journal name it
    std::string_view Description; // what the command line's help says it rolls
};

namespace generators {

// The animal tables, then the acknowledgement block.
inline void AnimalTablesAndAcknowledgement(EncounterRecord& record, const ModifierPanel& panel, Dice& dice) {
    animal(record, panel, dice);
    AppendAcknowledgement(record);
}

// A rumour needs no ticks, and of the record only its part.
inline void RumorLine(EncounterRecord& record, const ModifierPanel& /*panel*/, Dice& dice) {
    record.Parts.Rumour = Rumor(dice);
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
     PatronOne, false, EncounterShape::People,
     "patron-one", "a patron from the first patron table, with a reaction"},
    {"Patron Two",
     GroupsOf(Group::Characters, Group::Terms, Group::Uwp),
     BoxesOf(Box::Army, Box::Marine, Box::Merchant, Box::Noble, Box::Population9Plus) | TermsBoxes,
     PatronTwo, false, EncounterShape::People,
     "patron-two", "a patron from the second patron table, with a reaction"},
    {"Random",
     GroupsOf(Group::Terms, Group::Uwp),
     BoxesOf(Box::Population9Plus) | TermsBoxes,
     Random, false, EncounterShape::People,
     "random", "a chance meeting with a group of people"},
    {"Rumor",
     GroupsOf(),
     BoxesOf(),
     generators::RumorLine, true, EncounterShape::Rumour,
     "rumor", "a rumour"},
    {"Animal",
     GroupsOf(Group::Uwp, Group::Terrain),
     BoxRange(Box::Size9Plus, Box::Atmosphere5Minus) | BoxRange(Box::Beach, Box::Swamp),
     generators::AnimalTablesAndAcknowledgement, false, EncounterShape::Animals,
     "animal", "one animal table for each terrain given with --terrain"},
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

// The type of this name ("patron-one"), or nullptr when no type has it.
constexpr const EncounterTypeEntry* EncounterTypeNamed(std::string_view name) {
    for (const EncounterTypeEntry& type : EncounterTypes) {
        if (type.Name == name) {
            return &type;
        }
    }
    return nullptr;
}

} // namespace mirabolt
