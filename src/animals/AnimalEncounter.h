#pragma once

#include "animals/MovementTable.h"
#include "animals/TerrainTable.h"
#include "dice/Dice.h"
#include "encounter/AnimalRow.h"
#include "encounter/EncounterRecord.h"
#include "encounter/ModifierPanel.h"

#include <string>
#include <string_view>

namespace mirabolt {

// Builds one six-row table per ticked terrain, in terrain-table order, and sets EncounterText; with
// no terrain ticked, "No terrain type selected.".
void animal(EncounterRecord& record, const ModifierPanel& panel, Dice& dice);

// Appends one complete table for the terrain to AnimalTablesText, refilling the record's rows; the
// world modifier is that of the ticked world boxes.
void EncounterTable(EncounterRecord& record, const TerrainRow& terrain, int worldModifier, Dice& dice);

// Appends the acknowledgement block to EncounterText, after the tables or the no-terrain line.
void AppendAcknowledgement(EncounterRecord& record);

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
