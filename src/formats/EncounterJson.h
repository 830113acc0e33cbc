#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mirabolt {

// What every encounter of a run shares.
struct JsonRun {
    std::string TypeCaption; // the session's caption, e.g. "Patron One": says how to read the text
    std::string TypeName;    // as written into "type", e.g. "patron-one"
    // One array per modifier group, in the order given: the group's key and the names ticked in it.
    std::vector<std::pair<std::string, std::vector<std::string>>> Modifiers;
    bool Crlf = false; // whether the text format's lines end with CR LF
};

// Writes encounters as JSON Lines: one object a line, with the seed, the type, the modifiers, the
// bytes the text format writes for the encounter, and the parts of the encounter read from its
// result text without their labels and padding. Everything is serialized by the JSON library; what a
// short text (a rumour) gives is serialized once and kept, a bounded number of them, which makes the
// line of a rumour cost little more than its text.
class JsonLinesWriter {
  public:
    explicit JsonLinesWriter(const JsonRun& run);
    ~JsonLinesWriter();
    JsonLinesWriter(const JsonLinesWriter&) = delete;
    JsonLinesWriter& operator=(const JsonLinesWriter&) = delete;

    // Appends the line of one encounter, LF included, from the result box's text (CR LF line ends).
    // Its "text" is what the text format writes for the encounter alone: the text with the run's
    // line ends and one more line end.
    void Append(std::string& line, std::uint64_t seed, std::string_view resultText);

  private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace mirabolt
