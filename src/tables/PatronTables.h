#pragma once

#include "dice/Dice.h"
#include "encounter/EncounterRecord.h"
#include "encounter/ModifierPanel.h"

namespace mirabolt {

// One roll on each patron table plus a reaction; set EncounterText and ReactionText.
void PatronOne(EncounterRecord& record, const ModifierPanel& panel, Dice& dice);
void PatronTwo(EncounterRecord& record, const ModifierPanel& panel, Dice& dice);

} // namespace mirabolt
