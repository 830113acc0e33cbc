#pragma once

#include "encounter/EncounterParts.h"

#include <string>

namespace mirabolt {

// The text of people met, rendered from their parts with the labels given. Lines are separated by
// CR LF, as in the result box.

// The encounter's line: its label (unless the entry has none) and who is met.
void AppendEncounterLine(std::string& text, const PeopleParts& parts, const TextLabels& labels = {});
// The reaction's line, or nothing where no reaction was rolled.
void AppendReactionLine(std::string& text, const PeopleParts& parts, const TextLabels& labels = {});
// "Quantity: " and the number, for a chance meeting.
void AppendQuantityLine(std::string& text, const PeopleParts& parts, const TextLabels& labels = {});
// The remarks' line, or nothing where there are none.
void AppendRemarksLine(std::string& text, const PeopleParts& parts, const TextLabels& labels = {});

// A patron's two lines (encounter, reaction) or a chance meeting's four (encounter, quantity,
// reaction, remarks), each line but the last followed by CR LF even when it is empty.
void AppendPeopleText(std::string& text, const PeopleParts& parts, const TextLabels& labels = {});

} // namespace mirabolt
