#pragma once

#include "dice/Dice.h"
#include "session/EncounterRecord.h"
#include "session/ModifierPanel.h"

namespace mirabolt {

// Builds one six-row table per ticked terrain, in terrain-table order, and sets EncounterText; with
// no terrain ticked, "No terrain type selected.".
void animal(EncounterRecord& record, const ModifierPanel& panel, Dice& dice);

// Appends one complete table for the record's TerrainName, TypeDM and SizeDM to AnimalTablesText.
void EncounterTable(EncounterRecord& record, const ModifierPanel& panel, Dice& dice);

// Appends the acknowledgement block to EncounterText, after the tables or the no-terrain line.
void AppendAcknowledgement(EncounterRecord& record);

} // namespace mirabolt
