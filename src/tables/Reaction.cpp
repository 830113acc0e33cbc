#include "tables/Reaction.h"

#include "tables/PeopleText.h"

#include <array>
#include <string>
#include <string_view>

namespace mirabolt {
namespace {

struct ReactionRow {
    int Value;
    std::string_view Text; // without the label the text puts before it
};

constexpr int LowestValue = 2;
constexpr int HighestValue = 12;

constexpr std::array<ReactionRow, HighestValue - LowestValue + 1> ReactionRows{{
    {2, "Violent. Immediate attack."},
    {3, "Hostile. Attack on 5+."},
    {4, "Hostile. Attack on 8+."},
    {5, "Hostile. May attack."},
    {6, "Unreceptive."},
    {7, "Noncommittal."},
    {8, "Interested."},
    {9, "Intrigued."},
    {10, "Responsive."},
    {11, "Enthusiastic."},
    {12, "Genuinely friendly."},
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
    record.Parts.People.Reaction = ReactionRows[static_cast<std::size_t>(value - LowestValue)].Text;
    record.ReactionText.clear();
    AppendReactionLine(record.ReactionText, record.Parts.People);
    return record.ReactionText;
}

} // namespace mirabolt
