#include "tables/PatronTables.h"

#include "tables/D66Rows.h"
#include "tables/PeopleText.h"
#include "tables/Reaction.h"

#include <array>
#include <string>
#include <string_view>

namespace mirabolt {
namespace {

using enum Box;

// Who is met, and whether the text puts the encounter label before it.
struct Phrase {
    std::string_view Text;
    bool Labelled = true;

    // NOLINTNEXTLINE(google-explicit-constructor): the table's entries are written as bare literals.
    constexpr Phrase(const char* text) : Text(text) {}
    constexpr Phrase(std::string_view text, bool labelled) : Text(text), Labelled(labelled) {}
};

constexpr Phrase Unlabelled(std::string_view text) {
    return {text, false};
}

struct PatronRow {
    int Result;
    Phrase PatronOne;
    Phrase PatronTwo;
};

// The texts are the system's own, unevenly worded as they are: the two entries at 41 are printed
// without the encounter label and the rumour entry has no full stop.
constexpr std::array<PatronRow, 36> PatronRows{{
    {11, "Naval Officer.", "Arsonist."},
    {12, "Scout Administrator.", "Cutthroat."},
    {13, "Marine Officer.", "Assassin."},
    {14, "Hunter.", "Hijacker."},
    {15, "Starport Warden.", "Smuggler."},
    {16, "Naval Officer.", "Terrorist."},
    {21, "Reporter.", "Crewmember."},
    {22, "Technician.", "Peasant."},
    {23, "Doctor.", "Rumor"},
    {24, "Rogue.", "Clerk."},
    {25, "Noble.", "Soldier."},
    {26, "Government Official.", "Shopkeeper."},
    {31, "Barbarian.", "Shipowner."},
    {32, "Scout Pilot.", "Tourist."},
    {33, "Pirate.", "Merchant."},
    {34, "Researcher.", "Police."},
    {35, "Writer.", "Scout."},
    {36, "Professor.", "Rumor"},
    {41, Unlabelled("Underworld Leader."), Unlabelled("Diplomat.")},
    {42, "Scientist.", "Courier."},
    {43, "Belter.", "Spy."},
    {44, "Naval Architect.", "Scholar."},
    {45, "Steward.", "Governor."},
    {46, "Financier.", "Administrator."},
    {51, "Navigator.", "Mercenary."},
    {52, "Swindler.", "Naval Officer."},
    {53, "Broker.", "Marine Officer."},
    {54, "Arms Merchant.", "Scout."},
    {55, "Doctor.", "Army Officer."},
    {56, "Pilot.", "Mercenary."},
    {61, "Merchant.", "Noble."},
    {62, "Rogue.", "Playboy."},
    {63, "Embezzler.", "Avenger."},
    {64, "Belter.", "Emigre."},
    {65, "Bureaucrat.", "Speculator."},
    {66, "Diplomat.", "Rumor"},
}};
static_assert(InD66Order(PatronRows));

// A rumour met through the second table is only announced; the referee rolls it as its own encounter.
constexpr std::string_view RumorEntry = "Rumor";

void SetEncounter(EncounterRecord& record, const Phrase& phrase) {
    record.Parts.People = {};
    record.Parts.People.Encounter = phrase.Text;
    record.Parts.People.EncounterLabelled = phrase.Labelled;
}

void RenderText(EncounterRecord& record) {
    record.EncounterText.clear();
    AppendPeopleText(record.EncounterText, record.Parts.People);
}

} // namespace

void PatronOne(EncounterRecord& record, const ModifierPanel& panel, Dice& dice) {
    const int tensModifier = panel.CountTicked(Admin1, Streetwise1);
    const int unitsModifier = panel.CountTicked(Merchant) - panel.CountTicked(Naval);
    const PatronRow& row = PatronRows[D66Row(dice.RollD66(tensModifier, unitsModifier))];
    SetEncounter(record, row.PatronOne);
    Reaction(record, panel, dice);
    RenderText(record);
}

void PatronTwo(EncounterRecord& record, const ModifierPanel& panel, Dice& dice) {
    const int tensModifier = panel.CountTicked(Army, Marine);
    const int unitsModifier = panel.CountTicked(Merchant, Noble);
    const PatronRow& row = PatronRows[D66Row(dice.RollD66(tensModifier, unitsModifier))];
    SetEncounter(record, row.PatronTwo);
    if (row.PatronTwo.Text == RumorEntry) {
        record.Parts.People.Reaction = {};
        record.ReactionText.clear();
    } else {
        Reaction(record, panel, dice);
    }
    RenderText(record);
}

} // namespace mirabolt
