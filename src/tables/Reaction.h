#pragma once

#include "dice/Dice.h"
#include "encounter/EncounterRecord.h"
#include "encounter/ModifierPanel.h"

#include <string_view>

namespace mirabolt {

// Rolls how the people met feel about the characters, sets ReactionText and returns the same line.
std::string_view Reaction(EncounterRecord& record, const ModifierPanel& panel, Dice& dice);

} // namespace mirabolt
