/*
 * Renders an encounter value as text by switching on its type's Shape: people and animals go
 * through their own appenders with the labels, and a rumour appends its bare line.
 */
#include "session/EncounterValue.h"

#include "animals/AnimalEncounter.h"
#include "tables/PeopleText.h"

namespace mirabolt {

void AppendText(std::string& text, const EncounterValue& value, const TextLabels& labels) {
    // Either pointer missing means no encounter is shown, so nothing is appended.
    if (value.Type == nullptr || value.Parts == nullptr) {
        return;
    }
    switch (value.Type->Shape) {
    case EncounterShape::People:
        AppendPeopleText(text, value.Parts->People, labels);
        return;
    case EncounterShape::Rumour:
        // The rumour's line is the whole text.
        text += value.Parts->Rumour;
        return;
    case EncounterShape::Animals:
        AppendAnimalText(text, value.Parts->Animals, labels);
        return;
    }
}

} // namespace mirabolt
