#pragma once

#include "animals/AnimalRow.h"

#include <array>
#include <string>

namespace mirabolt {

// The fields of the encounter being prepared, which the generators read and write. New Encounter
// resets them by assigning a fresh record.
struct EncounterRecord {
    std::string EncounterType;
    std::string EncounterText;
    std::string QuantityText;
    std::string RemarksText;
    std::string ReactionText;
    std::string TerrainName;
    int TypeDM = 0;
    int SizeDM = 0;
    std::string AnimalTablesText;
    std::array<AnimalRow, 6> Rows{};
};

} // namespace mirabolt
