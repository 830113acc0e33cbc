#pragma once

#include "dice/Dice.h"
#include "encounter/EncounterRecord.h"
#include "encounter/ModifierPanel.h"

namespace mirabolt {

// A chance meeting with a group of people: sets EncounterText, QuantityText, RemarksText and
// ReactionText.
void Random(EncounterRecord& record, const ModifierPanel& panel, Dice& dice);

} // namespace mirabolt
