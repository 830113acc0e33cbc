#pragma once

#include "encounter/EncounterParts.h"
#include "encounter/ModifierPanel.h"
#include "session/EncounterTypes.h"

#include <cstdint>
#include <string>

namespace mirabolt {

// One encounter as it was rolled: its type (the entry of the type table, whose Shape says which
// parts it has), the seed, the boxes that were ticked and the parts. Every output is a rendering of
// it: the text (AppendText below), the command line's JSON, the web page.
struct EncounterValue {
    const EncounterTypeEntry* Type = nullptr; // nullptr while no encounter is shown
    std::uint64_t Seed = 0;
    BoxSet Ticked;
    const EncounterParts* Parts = nullptr;

    // The ticked boxes of one group, in check-number order.
    BoxSet TickedIn(Group group) const {
        BoxSet boxes;
        Ticked.ForEach([&](Box box) {
            if (GroupOf(box) == group) {
                boxes.Bits |= std::uint64_t{1} << static_cast<int>(box);
            }
        });
        return boxes;
    }
};

// The text of the encounter as the result box shows it, lines separated by CR LF, with the labels
// given. Appends nothing for a value without a type.
void AppendText(std::string& text, const EncounterValue& value, const TextLabels& labels = {});

} // namespace mirabolt
