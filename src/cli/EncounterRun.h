#pragma once

#include "cli/CommandLine.h"
#include "dice/RandomSource.h"
#include "session/EncounterSession.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mirabolt::cli {

// Rolls the encounters of one run through the session the window drives: New Encounter (seeded with
// the next seed), the type, the ticks, View. Encounter k is rolled with firstSeed + k, modulo 2^64.
class EncounterRun {
  public:
    EncounterRun(const Options& options, std::uint64_t firstSeed);
    EncounterRun(const EncounterRun&) = delete;
    EncounterRun& operator=(const EncounterRun&) = delete;

    // Rolls the next encounter; its text as the result box shows it, CR LF line ends. Valid until
    // the next call.
    const std::string& Next();
    // The value of the encounter Next rolled, of which its text is the rendering.
    const EncounterValue& Encounter() const { return m_session.Encounter(); }

  private:
    Xoshiro256Source m_source;
    std::uint64_t m_nextSeed;
    EncounterSession m_session;
    std::string_view m_type;
    std::vector<Box> m_boxes;
};

} // namespace mirabolt::cli
