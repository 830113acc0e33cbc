#include "tables/Reaction.h"

#include <array>
#include <string>
#include <string_view>

namespace mirabolt {
namespace {

struct ReactionRow {
    int Value;
    std::string_view Text;
};

constexpr int LowestValue = 2;
constexpr int HighestValue = 12;

constexpr std::array<ReactionRow, HighestValue - LowestValue + 1> ReactionRows{{
    {2, "Reaction: Violent. Immediate attack."},
    {3, "Reaction: Hostile. Attack on 5+."},
    {4, "Reaction: Hostile. Attack on 8+."},
    {5, "Reaction: Hostile. May attack."},
    {6, "Reaction: Unreceptive."},
    {7, "Reaction: Noncommittal."},
    {8, "Reaction: Interested."},
    {9, "Reaction: Intrigued."},
    {10, "Reaction: Responsive."},
    {11, "Reaction: Enthusiastic."},
    {12, "Reaction: Genuinely friendly."},
}};

// The lookup indexes the rows by value, so a row out of place would silently shift every line.
constexpr bool RowsInValueOrder() {
    for (std::size_t i = 0; i < ReactionRows.size(); ++i) {
        if (ReactionRows[i].Value != LowestValue + static_cast<int>(i)) {
            return false;
        }
    }
    return true;
}
static_assert(RowsInValueOrder());

} // namespace

std::string_view Reaction(EncounterRecord& record, const ModifierPanel& panel, Dice& dice) {
    using enum Box;
    // Long service makes people warmer towards the characters; crowded worlds make them colder.
    const int modifier = panel.CountTicked(TermsArmy, TermsMarines, TermsNavy, TermsScouts) -
                         panel.CountTicked(Population9Plus);
    // One draw over 1..12, not two dice: every roll is equally likely.
    const int value = Clamp(modifier + dice.RollRange(1, 12), LowestValue, HighestValue);
    const std::string_view line = ReactionRows[static_cast<std::size_t>(value - LowestValue)].Text;
    record.ReactionText.assign(line);
    return line;
}

} // namespace mirabolt
