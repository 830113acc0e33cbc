// Placeholder generators until the animal tables land.
#include "animals/AnimalEncounter.h"

namespace mirabolt {
void animal(EncounterRecord& record, const ModifierPanel&, Dice&) { record.EncounterText = "No terrain type selected."; }
void EncounterTable(EncounterRecord&, const ModifierPanel&, Dice&) {}
void AppendAcknowledgement(EncounterRecord&) {}
} // namespace mirabolt
