#include "tables/PatronTables.h"

#include "tables/D66Rows.h"
#include "tables/Reaction.h"

#include <array>
#include <string>
#include <string_view>

namespace mirabolt {
namespace {

using enum Box;

struct PatronRow {
    int Result;
    std::string_view PatronOne;
    std::string_view PatronTwo;
};

// The texts are the system's own, unevenly worded as they are: the two entries at 41 have no
// "Encounter: " and the rumour entry no full stop.
constexpr std::array<PatronRow, 36> PatronRows{{
    {11, "Encounter: Naval Officer.", "Encounter: Arsonist."},
    {12, "Encounter: Scout Administrator.", "Encounter: Cutthroat."},
    {13, "Encounter: Marine Officer.", "Encounter: Assassin."},
    {14, "Encounter: Hunter.", "Encounter: Hijacker."},
    {15, "Encounter: Starport Warden.", "Encounter: Smuggler."},
    {16, "Encounter: Naval Officer.", "Encounter: Terrorist."},
    {21, "Encounter: Reporter.", "Encounter: Crewmember."},
    {22, "Encounter: Technician.", "Encounter: Peasant."},
    {23, "Encounter: Doctor.", "Encounter: Rumor"},
    {24, "Encounter: Rogue.", "Encounter: Clerk."},
    {25, "Encounter: Noble.", "Encounter: Soldier."},
    {26, "Encounter: Government Official.", "Encounter: Shopkeeper."},
    {31, "Encounter: Barbarian.", "Encounter: Shipowner."},
    {32, "Encounter: Scout Pilot.", "Encounter: Tourist."},
    {33, "Encounter: Pirate.", "Encounter: Merchant."},
    {34, "Encounter: Researcher.", "Encounter: Police."},
    {35, "Encounter: Writer.", "Encounter: Scout."},
    {36, "Encounter: Professor.", "Encounter: Rumor"},
    {41, "Underworld Leader.", "Diplomat."},
    {42, "Encounter: Scientist.", "Encounter: Courier."},
    {43, "Encounter: Belter.", "Encounter: Spy."},
    {44, "Encounter: Naval Architect.", "Encounter: Scholar."},
    {45, "Encounter: Steward.", "Encounter: Governor."},
    {46, "Encounter: Financier.", "Encounter: Administrator."},
    {51, "Encounter: Navigator.", "Encounter: Mercenary."},
    {52, "Encounter: Swindler.", "Encounter: Naval Officer."},
    {53, "Encounter: Broker.", "Encounter: Marine Officer."},
    {54, "Encounter: Arms Merchant.", "Encounter: Scout."},
    {55, "Encounter: Doctor.", "Encounter: Army Officer."},
    {56, "Encounter: Pilot.", "Encounter: Mercenary."},
    {61, "Encounter: Merchant.", "Encounter: Noble."},
    {62, "Encounter: Rogue.", "Encounter: Playboy."},
    {63, "Encounter: Embezzler.", "Encounter: Avenger."},
    {64, "Encounter: Belter.", "Encounter: Emigre."},
    {65, "Encounter: Bureaucrat.", "Encounter: Speculator."},
    {66, "Encounter: Diplomat.", "Encounter: Rumor"},
}};
static_assert(InD66Order(PatronRows));

// A rumour met through the second table is only announced; the referee rolls it as its own encounter.
constexpr std::string_view RumorEntry = "Encounter: Rumor";

std::string TwoLines(std::string_view encounterLine, std::string_view reactionLine) {
    std::string text(encounterLine);
    text += "\r\n";
    text += reactionLine;
    return text;
}

} // namespace

void PatronOne(EncounterRecord& record, const ModifierPanel& panel, Dice& dice) {
    const int tensModifier = panel.CountTicked(Admin1, Streetwise1);
    const int unitsModifier = panel.CountTicked(Merchant) - panel.CountTicked(Naval);
    const PatronRow& row = PatronRows[D66Row(dice.RollD66(tensModifier, unitsModifier))];
    const std::string_view reaction = Reaction(record, panel, dice);
    record.EncounterText = TwoLines(row.PatronOne, reaction);
}

void PatronTwo(EncounterRecord& record, const ModifierPanel& panel, Dice& dice) {
    const int tensModifier = panel.CountTicked(Army, Marine);
    const int unitsModifier = panel.CountTicked(Merchant, Noble);
    const PatronRow& row = PatronRows[D66Row(dice.RollD66(tensModifier, unitsModifier))];
    std::string_view reaction;
    if (row.PatronTwo == RumorEntry) {
        record.ReactionText.clear();
    } else {
        reaction = Reaction(record, panel, dice);
    }
    record.EncounterText = TwoLines(row.PatronTwo, reaction);
}

} // namespace mirabolt
