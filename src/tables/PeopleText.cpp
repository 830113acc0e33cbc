/*
 * Builds the lines describing people met from their parts and the given labels. AppendPeopleText
 * joins the one-line appenders with CR LF, and the generators also call those appenders to fill
 * separate record texts.
 */
#include "tables/PeopleText.h"

#include <array>
#include <charconv>

namespace mirabolt {
namespace {

constexpr std::string_view LineBreak = "\r\n";

} // namespace

void AppendEncounterLine(std::string& text, const PeopleParts& parts, const TextLabels& labels) {
    if (parts.EncounterLabelled) {
        text += labels.Encounter;
    }
    text += parts.Encounter;
}

void AppendReactionLine(std::string& text, const PeopleParts& parts, const TextLabels& labels) {
    if (!parts.Reaction.empty()) {
        text += labels.Reaction;
        text += parts.Reaction;
    }
}

void AppendQuantityLine(std::string& text, const PeopleParts& parts, const TextLabels& labels) {
    text += labels.Quantity;
    // Twelve characters hold any 32-bit int with its sign, so to_chars has room; only the digits
    // up to the returned end pointer are appended, and an absent quantity prints as 0.
    std::array<char, 12> digits{};
    const char* end =
        std::to_chars(digits.data(), digits.data() + digits.size(), parts.Quantity.value_or(0)).ptr;
    text.append(digits.data(), static_cast<std::size_t>(end - digits.data()));
}

void AppendRemarksLine(std::string& text, const PeopleParts& parts, const TextLabels& labels) {
    if (!parts.Remarks.empty()) {
        text += labels.Remarks;
        text += parts.Remarks;
    }
}

void AppendPeopleText(std::string& text, const PeopleParts& parts, const TextLabels& labels) {
    AppendEncounterLine(text, parts, labels);
    text += LineBreak;
    // Only a chance meeting has a quantity, so a patron goes straight from the encounter line to
    // the reaction line.
    if (parts.Quantity) {
        AppendQuantityLine(text, parts, labels);
        text += LineBreak;
    }
    AppendReactionLine(text, parts, labels);
    // For a patron the text is encounter, CR LF, reaction, with no trailing break.
    if (parts.Quantity) {
        // An empty remarks line still gets its place: the text then ends with the line break after
        // the reaction.
        text += LineBreak;
        AppendRemarksLine(text, parts, labels);
    }
}

} // namespace mirabolt
