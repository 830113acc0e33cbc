#pragma once

#include "dice/Dice.h"

#include <string_view>

namespace mirabolt {

// One unmodified D66 roll on the rumour table: the whole result text, without any line break. It
// leaves the record alone: the session shows the line as it is.
std::string_view Rumor(Dice& dice);

} // namespace mirabolt
