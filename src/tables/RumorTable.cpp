/*
 * Holds the rumour table as 36 rows in D66 reading order and returns one row's text for an
 * unmodified D66 roll. The compile-time order check below lets the lookup index rows by position
 * from the roll's two digits. The returned view points into the constant table, so it stays valid
 * for the program's life.
 */
#include "tables/RumorTable.h"

#include "tables/D66Rows.h"

#include <array>

namespace mirabolt {
namespace {

struct RumorRow {
    int Result;
    std::string_view Line;
};

// 12 and 13 have a capital F, 62 and 64 a small one; the texts are kept as they are.
constexpr std::array<RumorRow, 36> RumorRows{{
    {11, "Background information."},
    {12, "Minor Fact."},
    {13, "Major Fact."},
    {14, "Partial (potentially misleading) fact."},
    {15, "Veiled clue."},
    {16, "Information leading to trap."},
    {21, "Location data."},
    {22, "Broad background information."},
    {23, "Broad background information."},
    {24, "Reference to library data."},
    {25, "Reference to library data."},
    {26, "Important fact."},
    {31, "Obvious clue."},
    {32, "Broad background information."},
    {33, "Specific background information."},
    {34, "Specific background information."},
    {35, "Reference to library data."},
    {36, "Completely false information."},
    {41, "Terminology."},
    {42, "General location data."},
    {43, "Misleading background information."},
    {44, "Misleading background information."},
    {45, "Misleading background information."},
    {46, "Library data reference."},
    {51, "Helpful data."},
    {52, "General location data."},
    {53, "General location data."},
    {54, "Misleading background information."},
    {55, "Misleading background information."},
    {56, "Location data."},
    {61, "Reliable recommendation to action."},
    {62, "Major fact."},
    {63, "Background information."},
    {64, "Minor fact."},
    {65, "Veiled clue."},
    {66, "Misleading clue."},
}};
// Fails the build if a row is missing or out of place.
static_assert(InD66Order(RumorRows));

} // namespace

std::string_view Rumor(Dice& dice) {
    // A roll of 34 maps through D66Row to 6*2+3 = 15, the row for 34, "Specific background
    // information."
    return RumorRows[D66Row(dice.RollD66())].Line;
}

} // namespace mirabolt
