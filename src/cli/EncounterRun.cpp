#include "cli/EncounterRun.h"

#include <algorithm>

namespace mirabolt::cli {

std::vector<Box> BoxesEnabledFor(std::string_view type) {
    // A throwaway session: which boxes a type enables does not depend on the dice.
    Xoshiro256Source source;
    EncounterSession session(source, [] { return std::uint64_t{0}; });
    session.NewEncounter();
    session.ChooseType(type);
    std::vector<Box> enabled;
    for (int number = 1; number <= BoxCount; ++number) {
        if (session.Panel().IsEnabled(BoxFromCheckNumber(number))) {
            enabled.push_back(BoxFromCheckNumber(number));
        }
    }
    return enabled;
}

EncounterRun::EncounterRun(const Options& options, std::uint64_t firstSeed)
    : m_nextSeed(firstSeed), m_session(m_source, [this] { return m_nextSeed++; }), m_type(options.type) {
    for (const RequestedBox& requested : options.boxes) {
        m_boxes.push_back(requested.box);
    }
}

const std::string& EncounterRun::Next() {
    m_session.NewEncounter();
    m_session.ChooseType(m_type);
    for (Box box : m_boxes) {
        m_session.Panel().SetTicked(box, true);
    }
    // A rumour is shown as soon as it is chosen; every other type waits for View.
    if (m_session.State() == SessionState::Modifying) {
        m_session.ViewEncounter();
    }
    return m_session.Window().ResultText;
}

} // namespace mirabolt::cli
