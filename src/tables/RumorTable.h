#pragma once

#include "dice/Dice.h"

#include <string_view>

namespace mirabolt {

// One unmodified D66 roll on the rumour table: the whole result text, without any line break.
std::string_view RumorLine(Dice& dice);

} // namespace mirabolt
