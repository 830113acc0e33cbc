#pragma once

#include "encounter/ModifierPanel.h"

#include <array>
#include <string_view>

namespace mirabolt {

// A terrain box: its key heads the table, TypeDM shifts the behaviour roll and SizeDM the weight roll.
struct TerrainRow {
    Box box;
    std::string_view caption;
    std::string_view key;
    int typeDM;
    int sizeDM;
};

// In the order the tables are produced.
// clang-format off
inline constexpr std::array<TerrainRow, 22> TerrainTable{{
    {Box::Beach,    "Beach (Shore, Sea Edge)",  "BEACH",    +3, +2},
    {Box::Broken,   "Broken (Badlands)",        "BROKEN",   -3, -3},
    {Box::Bottom,   "Bottom (Ocean, Sea)",      "BOTTOM",   -4,  0},
    {Box::Cave,     "Cave (Cavern)",            "CAVE",     -4, +1},
    {Box::Chasm,    "Chasm (Crevasse, Abyss)",  "CHASM",    -1, -3},
    {Box::Clear,    "Clear (Road Open)",        "CLEAR",    +3,  0},
    {Box::Crater,   "Crater (Hollow)",          "CRATER",    0, -1},
    {Box::Depths,   "Depths (Ocean, Sea)",      "DEPTHS",   +2, +4},
    {Box::Desert,   "Desert (Dunes)",           "DESERT",   +3, -3},
    {Box::Forest,   "Forest (Woods)",           "FOREST",   -4, -4},
    {Box::Jungle,   "Jungle (Rainforest)",      "JUNGLE",   -3, -2},
    {Box::Marsh,    "Marsh (Wetland)",          "MARSH",     0, -1},
    {Box::Mountain, "Mountain (Alpine)",        "MOUNTAIN",  0,  0},
    {Box::Prairie,  "Prairie (Plain, Steppe)",  "PRAIRIE",  +4,  0},
    {Box::River,    "River (Stream, Creek)",    "RIVER",    +1, +1},
    {Box::Rough,    "Rough (Hills, Foothills)", "ROUGH",     0,  0},
    {Box::Ruins,    "Ruins (Old City)",         "RUINS",    -3,  0},
    {Box::Sargasso, "Sargasso (Seaweed)",       "SARGASSO", -4, -2},
    {Box::SeaCave,  "Sea Cave (Sea Cavern)",    "SEA CAVE", -2,  0},
    {Box::Shallows, "Shallows (Ocean, Sea)",    "SHALLOWS", +2, +2},
    {Box::Surface,  "Surface (Ocean, Sea)",     "SURFACE",  +2, +3},
    {Box::Swamp,    "Swamp (Bog)",              "SWAMP",    -2, +4},
}};
// clang-format on

} // namespace mirabolt
