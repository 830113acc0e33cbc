#pragma once

#include "encounter/AnimalRow.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace mirabolt {

// Which parts an encounter type has, as the type table says: people met (the patron tables and the
// random encounter table), a rumour, or animals.
enum class EncounterShape : std::uint8_t { People, Rumour, Animals };

// The labels that the text puts before the parts of people met. The parts never hold them, so that
// every rendering other than the text (JSON, the web page) reads the bare phrases.
struct TextLabels {
    std::string_view Encounter = "Encounter: ";
    std::string_view Quantity = "Quantity: ";
    std::string_view Reaction = "Reaction: ";
    std::string_view Remarks = "Remarks: ";
    std::string_view TableHeadingStart = "ENCOUNTER TABLE, ";
    std::string_view TableHeadingEnd = " TERRAIN";
};

// People met: who, how they react and, for a chance meeting, how many and what else is notable.
// The phrases are views of the tables' own texts.
struct PeopleParts {
    std::string_view Encounter; // e.g. "Naval Officer."
    // Whether the encounter's line carries the encounter label: the tables' entries at 41 do not.
    bool EncounterLabelled = true;
    std::string_view Reaction;   // e.g. "Interested."; empty where no reaction is rolled
    std::optional<int> Quantity; // rolled for a chance meeting only
    std::string_view Remarks;    // a chance meeting's remarks; empty for none (and for a patron)

    bool operator==(const PeopleParts&) const = default;
};

// One animal table: its terrain's key and its six rows as rolled.
struct AnimalTable {
    std::string_view Terrain; // e.g. "SEA CAVE"
    std::array<AnimalRow, 6> Rows{};

    bool operator==(const AnimalTable&) const = default;
};

// Animals met: one table per ticked terrain, or the message that none was ticked, and the
// acknowledgement that closes every animal encounter.
struct AnimalParts {
    std::vector<AnimalTable> Tables;
    std::string_view Message; // the no-terrain message, or empty when there are tables
    std::span<const std::string_view> Acknowledgement;

    bool operator==(const AnimalParts& other) const {
        return Tables == other.Tables && Message == other.Message &&
               std::equal(Acknowledgement.begin(), Acknowledgement.end(), other.Acknowledgement.begin(),
                          other.Acknowledgement.end());
    }
};

// What a generator rolled, by the shape of its type: only the parts of that shape are filled.
struct EncounterParts {
    PeopleParts People;
    std::string_view Rumour;
    AnimalParts Animals;

    // Empty again; the tables keep their storage, so that a new encounter allocates nothing.
    void Reset() {
        People = {};
        Rumour = {};
        Animals.Tables.clear();
        Animals.Message = {};
        Animals.Acknowledgement = {};
    }

    bool operator==(const EncounterParts&) const = default;
};

} // namespace mirabolt
