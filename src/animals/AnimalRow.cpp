/*
 * Builds a row's printed texts (label, hits, wounds, characteristics) as strings by running the
 * same writers that produce a table line into a buffer sized to the most they can write, then
 * trimming it.
 */
#include "animals/AnimalRow.h"

#include "animals/CharacteristicsTable.h"
#include "animals/RollTables.h"

namespace mirabolt {
namespace {

// The text a writer puts into room characters at most.
template <typename Writer> std::string Written(std::size_t room, Writer write) {
    // The buffer starts at the writer's largest possible output, so writing never passes its end;
    // the resize then cuts it to the returned end, e.g. hits 12/3 in 23 characters of room leave
    // "12/3".
    std::string text(room, '\0');
    text.resize(static_cast<std::size_t>(write(text.data()) - text.data()));
    return text;
}

} // namespace

// A count of 0 or below prints no number, so a single animal's label is its text alone, while
// Count 3 with " Grazer(s)" gives "3 Grazer(s)".
char* WriteLabel(char* out, const AnimalRow& row) {
    if (row.Count > 0) {
        out = WriteNumber(out, row.Count);
    }
    return WriteText(out, row.LabelText);
}

char* WriteHits(char* out, const AnimalRow& row) {
    out = WriteNumber(out, row.HitsFirst);
    *out++ = '/';
    return WriteNumber(out, row.HitsSecond);
}

std::string AnimalRow::Label() const {
    return Written(NumberRoom + LabelText.size(), [this](char* out) { return WriteLabel(out, *this); });
}

std::string AnimalRow::Hits() const {
    return Written(2 * NumberRoom + 1, [this](char* out) { return WriteHits(out, *this); });
}

std::string AnimalRow::Wounds() const {
    return Written(NumberRoom, [this](char* out) { return WriteNumber(out, WoundValue); });
}

std::string AnimalRow::Characteristics() const {
    return Written(CharacteristicsRoom, [this](char* out) { return WriteCharacteristics(out, *this); });
}

} // namespace mirabolt
