#pragma once

#include "animals/MovementTable.h"
#include "animals/TerrainTable.h"
#include "dice/Dice.h"
#include "encounter/AnimalRow.h"
#include "encounter/EncounterParts.h"
#include "encounter/EncounterRecord.h"
#include "encounter/ModifierPanel.h"

#include <string>
#include <string_view>

namespace mirabolt {

// Builds one six-row table per ticked terrain, in terrain-table order, into the animal parts and
// sets EncounterText, their text; with no terrain ticked, the parts' message and
// "No terrain type selected.".
void animal(EncounterRecord& record, const ModifierPanel& panel, Dice& dice);

// Adds one complete table for the terrain to the animal parts and its text to AnimalTablesText,
// refilling the record's rows; the world modifier is that of the ticked world boxes.
void EncounterTable(EncounterRecord& record, const TerrainRow& terrain, int worldModifier, Dice& dice);

// Adds the acknowledgement to the animal parts and its block to EncounterText, after the tables or
// the no-terrain line.
void AppendAcknowledgement(EncounterRecord& record);

// The text of one table: heading, empty line, column heading, six row lines, empty line.
void AppendAnimalTable(std::string& text, const AnimalTable& table, const TextLabels& labels = {});
// The text of an animal encounter: its tables or its message, then its acknowledgement (if it has one
// yet).
void AppendAnimalText(std::string& text, const AnimalParts& parts, const TextLabels& labels = {});

inline constexpr std::string_view NoTerrainText = "No terrain type selected.";

// The column heading line of every table, CR LF included.
inline constexpr std::string_view ColumnHeadingLine =
    "DIE\tANIMAL\t\t\tATTRIBUTES      WEIGHT  HITS    WOUNDS  WEAPONS     \tARMOR       "
    "\tCHARACTERISTICS\r\n";

// What one table's rows share.
struct TableContext {
    int TypeDM = 0;
    int SizeDM = 0;
    MovementGroup Group = MovementGroup::Land;
    int WorldModifier = 0;
};

// Fills one row for its die, drawing in this order: behaviour (and count), movement, weight, hits,
// weapon and damage, wound modifier, armour, attack, flee and speed.
void FillAnimalRow(AnimalRow& row, int die, const TableContext& context, Dice& dice);

// Appends the row's line: its fields as printed, joined by TAB, ended by CR LF.
void AppendRowLine(std::string& text, const AnimalRow& row);

} // namespace mirabolt
