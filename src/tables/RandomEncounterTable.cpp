#include "tables/RandomEncounterTable.h"

#include "tables/D66Rows.h"
#include "tables/PeopleText.h"
#include "tables/Reaction.h"

#include <array>
#include <string>
#include <string_view>

namespace mirabolt {
namespace {

struct RandomEncounterRow {
    int Result;
    std::string_view Encounter; // printed after the encounter label, except at 41
    int QuantityDice;           // the quantity is RollDice(QuantityDice)
    std::string_view Remarks;   // printed after the remarks label; empty for none
};

// Only five tens: there is no row 61 to 66. The texts keep their uneven wording, capitals and full
// stops; 41 is printed without the encounter label and 53 and 55 have no remarks.
// clang-format off
constexpr std::array<RandomEncounterRow, 30> RandomEncounterRows{{
    {11, "Peasants.", 1, "-3 to UWP TL."},
    {12, "Peasants.", 2, "-2 to UWP TL."},
    {13, "Workers.", 2, "-1 to UWP TL."},
    {14, "Rowdies.", 3, "A leader is present."},
    {15, "Thugs.", 2, "A leader is present."},
    {16, "Riotous Mob.", 4, "-1 to UWP TL."},
    {21, "Soldiers.", 2, "+1 to UWP TL. Leader is present. Armed with guns. Wearing Armor."},
    {22, "Soldiers.", 2, "Leader is present. Armed with Guns. Wearing Armor. Vehicle present"},
    {23, "Police Patrol.", 1, "+1 to UWP TL. Armed with Guns. Wearing Armor."},
    {24, "Marines.", 2, "Leader present. Armed with Guns. Wearing armor."},
    {25, "Security Troops.", 3, "+1 to UWP TL. Armed with Guns. Wearing Armor."},
    {26, "Soldiers on Patrol.", 2, "Armed with Guns. Wearing Armour"},
    {31, "Adventurers.", 1, "+2 to UWP TL. Armed with Guns. Wearing Armor. Vehicle present."},
    {32, "Noble with Retinue.", 2, "Leader present. Armed with Guns. Wearing Armor. Vehicle present."},
    {33, "Hunters with Guides.", 2, "+1 to UWP TL. Leader present. Armed with Guns. Vehicle present."},
    {34, "Tourists.", 2, "+2 to UWP TL."},
    {35, "Researchers.", 1, "+1 to UWP TL. Vehicle present."},
    {36, "Police Patrol.", 1, "Armed with Guns. Vehicle present."},
    {41, "Fugitives.", 1, "-2 to UWP TL."},
    {42, "Fugitives.", 2, "Vehicle present."},
    {43, "Fugitives.", 3, "Armed with Guns."},
    {44, "Vigilantes.", 2, "Armed with Guns."},
    {45, "Bandits.", 3, "Leader present."},
    {46, "Ambushing Brigands.", 3, "Leader present. Armed with Guns. Wearing Armor."},
    {51, "Merchants.", 1, "+1 to UWP TL. Leader present. Wearing Armor."},
    {52, "Traders.", 2, "Armed with Guns. Vehicle present."},
    {53, "Religious Group.", 2, ""},
    {54, "Beggars.", 1, "Leader present."},
    {55, "Pilgrims.", 5, ""},
    {56, "Guards.", 3, "Armed with Guns"},
}};
// clang-format on
static_assert(InD66Order(RandomEncounterRows));

constexpr int UnlabelledResult = 41;

} // namespace

void Random(EncounterRecord& record, const ModifierPanel& panel, Dice& dice) {
    // Plain dice: the boxes enabled for this type act through the reaction only.
    const int tens = dice.RollRange(1, 5);
    const int units = dice.RollDice(1);
    const RandomEncounterRow& row = RandomEncounterRows[D66Row(tens, units)];
    PeopleParts& parts = record.Parts.People;
    parts = {};
    parts.Encounter = row.Encounter;
    // The entry at 41 alone is printed without the encounter label.
    parts.EncounterLabelled = row.Result != UnlabelledResult;
    parts.Quantity = dice.RollDice(row.QuantityDice);
    parts.Remarks = row.Remarks;
    record.QuantityText.clear();
    AppendQuantityLine(record.QuantityText, parts);
    record.RemarksText.clear();
    AppendRemarksLine(record.RemarksText, parts);
    Reaction(record, panel, dice);
    record.EncounterText.clear();
    AppendPeopleText(record.EncounterText, parts);
}

} // namespace mirabolt
