#pragma once

#include "encounter/ModifierPanel.h"
#include "formats/LineEnds.h"
#include "session/EncounterValue.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace mirabolt {

// How a run names what it writes: the front end's names for the type, the groups and the boxes.
struct JsonNames {
    std::string Type;                              // as written into "type", e.g. "patron-one"
    std::array<std::string, GroupCount> Groups;    // the keys of "modifiers", e.g. "character"
    std::array<std::string, BoxCount + 1> Boxes{}; // by check number, e.g. [6] "admin-1"; [0] unused
};

// The names the tables give a type, its groups and its boxes: what the command line and the journal
// write.
JsonNames JsonNamesOf(const EncounterTypeEntry& type);

// Writes encounters as JSON Lines: one object a line, with the seed, the type, the ticked boxes by
// group, the encounter's text as the text format writes it, and its parts, all read from the
// encounter's value: nothing is read back from a text.
class JsonLinesWriter {
  public:
    JsonLinesWriter(JsonNames names, LineEnds ends);
    ~JsonLinesWriter();
    JsonLinesWriter(const JsonLinesWriter&) = delete;
    JsonLinesWriter& operator=(const JsonLinesWriter&) = delete;

    // Appends the line of one encounter, LF included. text is the value's text rendering (CR LF
    // between lines); "text" holds it as the text format writes it for the encounter alone.
    void Append(std::string& line, const EncounterValue& value, std::string_view text);

  private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace mirabolt
