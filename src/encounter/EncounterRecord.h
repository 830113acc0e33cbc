#pragma once

#include "encounter/AnimalRow.h"
#include "encounter/EncounterParts.h"

#include <array>
#include <initializer_list>
#include <string>

namespace mirabolt {

// The fields of the encounter being prepared, which the generators read and write. New Encounter
// resets them with Reset.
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
    // What was rolled, of which the texts above are renderings.
    EncounterParts Parts;

    // Back to a fresh record's values. The texts are cleared rather than replaced, so that they keep
    // their storage and New Encounter, which runs for every encounter, allocates nothing.
    void Reset() {
        for (std::string* text : {&EncounterType, &EncounterText, &QuantityText, &RemarksText, &ReactionText,
                                  &TerrainName, &AnimalTablesText}) {
            text->clear();
        }
        TypeDM = 0;
        SizeDM = 0;
        // From a constant row rather than a temporary: New Encounter runs once per encounter.
        static constexpr AnimalRow FreshRow{};
        Rows.fill(FreshRow);
        Parts.Reset();
    }

    bool operator==(const EncounterRecord&) const = default;
};

} // namespace mirabolt
