#pragma once

#include "encounter/ModifierPanel.h"

#include <array>
#include <string_view>

namespace mirabolt {

// A terrain box (its caption is the box's): its key heads the table, TypeDM shifts the behaviour roll and
// SizeDM the weight roll.
struct TerrainRow {
    Box TerrainBox;
    std::string_view Key;
    int TypeDM;
    int SizeDM;
};

// In the order the tables are produced.
// clang-format off
inline constexpr std::array<TerrainRow, 22> TerrainTable{{
    {Box::Beach,    "BEACH",    +3, +2},
    {Box::Broken,   "BROKEN",   -3, -3},
    {Box::Bottom,   "BOTTOM",   -4,  0},
    {Box::Cave,     "CAVE",     -4, +1},
    {Box::Chasm,    "CHASM",    -1, -3},
    {Box::Clear,    "CLEAR",    +3,  0},
    {Box::Crater,   "CRATER",    0, -1},
    {Box::Depths,   "DEPTHS",   +2, +4},
    {Box::Desert,   "DESERT",   +3, -3},
    {Box::Forest,   "FOREST",   -4, -4},
    {Box::Jungle,   "JUNGLE",   -3, -2},
    {Box::Marsh,    "MARSH",     0, -1},
    {Box::Mountain, "MOUNTAIN",  0,  0},
    {Box::Prairie,  "PRAIRIE",  +4,  0},
    {Box::River,    "RIVER",    +1, +1},
    {Box::Rough,    "ROUGH",     0,  0},
    {Box::Ruins,    "RUINS",    -3,  0},
    {Box::Sargasso, "SARGASSO", -4, -2},
    {Box::SeaCave,  "SEA CAVE", -2,  0},
    {Box::Shallows, "SHALLOWS", +2, +2},
    {Box::Surface,  "SURFACE",  +2, +3},
    {Box::Swamp,    "SWAMP",    -2, +4},
}};
// clang-format on

} // namespace mirabolt
