#pragma once

#include "dice/Dice.h"
#include "encounter/EncounterRecord.h"
#include "encounter/ModifierPanel.h"

#include <string_view>

namespace mirabolt {

// Rolls how the people met feel about the characters: sets the people's Reaction part and ReactionText,
// its line, and returns the line.
std::string_view Reaction(EncounterRecord& record, const ModifierPanel& panel, Dice& dice);

} // namespace mirabolt
