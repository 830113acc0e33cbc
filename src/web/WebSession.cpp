// The engine's encounter session, bound for the web page. The page copies State() after every action,
// exactly as the desktop window does; it decides nothing itself.

#include "dice/RandomSource.h"
#include "session/EncounterSession.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <string>

namespace mirabolt {
namespace {

using emscripten::val;

class WebSession {
  public:
    WebSession() : m_session(m_source, [this] { return m_seed; }) {}

    // New Encounter rolled with the seed high × 2^32 + low. The page draws the seed from the browser's
    // random source, or takes it from the address so that an encounter can be rolled again.
    void NewEncounter(std::uint32_t high, std::uint32_t low) {
        m_seed = (std::uint64_t{high} << 32) | low;
        m_session.NewEncounter();
    }

    void ChooseType(const std::string& item) { m_session.ChooseType(item); }

    // Ticks or unticks Check1 .. Check39 as the user did; a box the session keeps disabled stays as it is.
    bool SetTicked(int checkNumber, bool ticked) {
        if (checkNumber < 1 || checkNumber > BoxCount) {
            return false;
        }
        return m_session.Panel().SetTicked(BoxFromCheckNumber(checkNumber), ticked);
    }

    void ViewEncounter() { m_session.ViewEncounter(); }

    // What the window shows now, controls by their layout names.
    val State() const {
        const WindowState& window = m_session.Window();
        val state = val::object();
        state.set("Picture1Shown", window.PictureShown);
        state.set("Label1Enabled", window.Label1Enabled);
        for (int group = 0; group < GroupCount; ++group) {
            state.set("Label" + std::to_string(group + 3) + "Enabled",
                      window.GroupLabelEnabled[static_cast<std::size_t>(group)]);
        }
        state.set("Label2Caption", window.Label2Caption);
        state.set("List1Enabled", window.ListEnabled);
        val items = val::array();
        for (const std::string& item : window.ListItems) {
            items.call<void>("push", item);
        }
        state.set("List1Items", items);
        val enabled = val::array();
        val ticked = val::array();
        for (int number = 1; number <= BoxCount; ++number) {
            enabled.call<void>("push", m_session.Panel().IsEnabled(BoxFromCheckNumber(number)));
            ticked.call<void>("push", m_session.Panel().IsTicked(BoxFromCheckNumber(number)));
        }
        state.set("CheckEnabled", enabled); // [0] is Check1
        state.set("CheckTicked", ticked);
        state.set("Command2Enabled", window.ViewEnabled);
        state.set("Command3Enabled", window.SaveEnabled);
        state.set("Command4Enabled", window.PrintEnabled);
        state.set("Text1", window.ResultText);
        // Counts the session's replacements of the result box, so that the page replaces the box (and
        // what the user typed into it) only then. Far below 2^53, so exact as a JavaScript number.
        state.set("Text1Version", static_cast<double>(window.ResultVersion));
        return state;
    }

  private:
    Xoshiro256Source m_source;
    std::uint64_t m_seed = 0;
    EncounterSession m_session;
};

} // namespace
} // namespace mirabolt

EMSCRIPTEN_BINDINGS(mirabolt) {
    emscripten::class_<mirabolt::WebSession>("EncounterSession")
        .constructor<>()
        .function("NewEncounter", &mirabolt::WebSession::NewEncounter)
        .function("ChooseType", &mirabolt::WebSession::ChooseType)
        .function("SetTicked", &mirabolt::WebSession::SetTicked)
        .function("ViewEncounter", &mirabolt::WebSession::ViewEncounter)
        .function("State", &mirabolt::WebSession::State);
}
