// Placeholder generators until the tables land.
#include "tables/PatronTables.h"
#include "tables/RandomEncounterTable.h"
#include "tables/Reaction.h"
#include "tables/RumorTable.h"

namespace mirabolt {
// These definitions roll no dice and fill no part; each only empties the one text field that the
// header says its generator sets, leaving the rest of the record unchanged.
void Reaction(EncounterRecord& record, const ModifierPanel&, Dice&) { record.ReactionText.clear(); }
void PatronOne(EncounterRecord& record, const ModifierPanel&, Dice&) { record.EncounterText.clear(); }
void PatronTwo(EncounterRecord& record, const ModifierPanel&, Dice&) { record.EncounterText.clear(); }
void Random(EncounterRecord& record, const ModifierPanel&, Dice&) { record.EncounterText.clear(); }
std::string_view RumorLine(Dice&) { return ""; }
} // namespace mirabolt
