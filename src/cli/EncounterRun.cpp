#include "cli/EncounterRun.h"

namespace mirabolt::cli {

EncounterRun::EncounterRun(const Options& options, std::uint64_t firstSeed)
    : m_nextSeed(firstSeed), m_session(m_source, [this] { return m_nextSeed++; }),
      m_type(options.Type->Caption) {
    for (const RequestedBox& requested : options.Boxes) {
        m_boxes.push_back(requested.Modifier);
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
