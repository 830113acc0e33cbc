#pragma once

#include "dice/Dice.h"
#include "encounter/EncounterRecord.h"
#include "encounter/ModifierPanel.h"

namespace mirabolt {

// Rolls how the people met feel about the characters and sets ReactionText.
void Reaction(EncounterRecord& record, const ModifierPanel& panel, Dice& dice);

} // namespace mirabolt
