#include "tables/RandomEncounterTable.h"

#include "tables/D66Rows.h"
#include "tables/Reaction.h"

#include <array>
#include <string>
#include <string_view>

namespace mirabolt {
namespace {

struct RandomEncounterRow {
    int Result;
    std::string_view Encounter;
    int QuantityDice; // the quantity is RollDice(QuantityDice)
    std::string_view Remarks;
};

// Only five tens: there is no row 61 to 66. The texts keep their uneven wording, capitals and full
// stops; 41 has no "Encounter: " and 53 and 55 have no remarks.
// clang-format off
constexpr std::array<RandomEncounterRow, 30> RandomEncounterRows{{
    {11, "Encounter: Peasants.", 1, "Remarks: -3 to UWP TL."},
    {12, "Encounter: Peasants.", 2, "Remarks: -2 to UWP TL."},
    {13, "Encounter: Workers.", 2, "Remarks: -1 to UWP TL."},
    {14, "Encounter: Rowdies.", 3, "Remarks: A leader is present."},
    {15, "Encounter: Thugs.", 2, "Remarks: A leader is present."},
    {16, "Encounter: Riotous Mob.", 4, "Remarks: -1 to UWP TL."},
    {21, "Encounter: Soldiers.", 2, "Remarks: +1 to UWP TL. Leader is present. Armed with guns. Wearing Armor."},
    {22, "Encounter: Soldiers.", 2, "Remarks: Leader is present. Armed with Guns. Wearing Armor. Vehicle present"},
    {23, "Encounter: Police Patrol.", 1, "Remarks: +1 to UWP TL. Armed with Guns. Wearing Armor."},
    {24, "Encounter: Marines.", 2, "Remarks: Leader present. Armed with Guns. Wearing armor."},
    {25, "Encounter: Security Troops.", 3, "Remarks: +1 to UWP TL. Armed with Guns. Wearing Armor."},
    {26, "Encounter: Soldiers on Patrol.", 2, "Remarks: Armed with Guns. Wearing Armour"},
    {31, "Encounter: Adventurers.", 1, "Remarks: +2 to UWP TL. Armed with Guns. Wearing Armor. Vehicle present."},
    {32, "Encounter: Noble with Retinue.", 2, "Remarks: Leader present. Armed with Guns. Wearing Armor. Vehicle present."},
    {33, "Encounter: Hunters with Guides.", 2, "Remarks: +1 to UWP TL. Leader present. Armed with Guns. Vehicle present."},
    {34, "Encounter: Tourists.", 2, "Remarks: +2 to UWP TL."},
    {35, "Encounter: Researchers.", 1, "Remarks: +1 to UWP TL. Vehicle present."},
    {36, "Encounter: Police Patrol.", 1, "Remarks: Armed with Guns. Vehicle present."},
    {41, "Fugitives.", 1, "Remarks: -2 to UWP TL."},
    {42, "Encounter: Fugitives.", 2, "Remarks: Vehicle present."},
    {43, "Encounter: Fugitives.", 3, "Remarks: Armed with Guns."},
    {44, "Encounter: Vigilantes.", 2, "Remarks: Armed with Guns."},
    {45, "Encounter: Bandits.", 3, "Remarks: Leader present."},
    {46, "Encounter: Ambushing Brigands.", 3, "Remarks: Leader present. Armed with Guns. Wearing Armor."},
    {51, "Encounter: Merchants.", 1, "Remarks: +1 to UWP TL. Leader present. Wearing Armor."},
    {52, "Encounter: Traders.", 2, "Remarks: Armed with Guns. Vehicle present."},
    {53, "Encounter: Religious Group.", 2, ""},
    {54, "Encounter: Beggars.", 1, "Remarks: Leader present."},
    {55, "Encounter: Pilgrims.", 5, ""},
    {56, "Encounter: Guards.", 3, "Remarks: Armed with Guns"},
}};
// clang-format on
static_assert(InD66Order(RandomEncounterRows));

} // namespace

void Random(EncounterRecord& record, const ModifierPanel& panel, Dice& dice) {
    // Plain dice: the boxes enabled for this type act through the reaction only.
    const int tens = dice.RollRange(1, 5);
    const int units = dice.RollDice(1);
    const RandomEncounterRow& row = RandomEncounterRows[D66Row(tens, units)];
    record.QuantityText = "Quantity: " + std::to_string(dice.RollDice(row.QuantityDice));
    record.RemarksText = std::string(row.Remarks);
    const std::string_view reaction = Reaction(record, panel, dice);
    // An empty remarks line still gets its place: the text then ends with the line break after the
    // reaction.
    record.EncounterText = std::string(row.Encounter) + "\r\n" + record.QuantityText + "\r\n" +
                           std::string(reaction) + "\r\n" + std::string(row.Remarks);
}

} // namespace mirabolt
