#pragma once

#include "formats/EncounterJson.h"
#include "journal/JournalFile.h"
#include "session/EncounterTypes.h"
#include "session/EncounterValue.h"

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mirabolt {

// What the window keeps in the journal: each encounter it shows, written before it is shown, and what
// the referee typed over it, written when the encounter is left. Texts here are in the saved file's
// form (CR LF after every line), so that what was typed compares with what was rolled as a saved file
// would. A journal that cannot be written is told once per run and otherwise changes nothing.
class WindowJournal {
  public:
    // An empty path turns the journal off for the run.
    explicit WindowJournal(std::filesystem::path path);
    ~WindowJournal();

    bool On() const { return m_file != nullptr; }
    const std::filesystem::path& Path() const { return m_path; }
    // The file, for the journal window; nullptr when off.
    journal::JournalFile* File() { return m_file.get(); }

    // A reason to tell the user, the first time a write fails in this run; nothing otherwise.
    using Failure = std::optional<std::string>;

    // A new roll, before it is shown: its line is written now. text is the session's result text.
    // Making it durable waits for SyncKept, once the roll has been painted.
    Failure KeepRoll(const EncounterValue& value, std::string_view text);
    void SyncKept();
    // An entry shown again (from the journal window): what is typed over it from now on is its edit.
    void Showing(std::string id, const EncounterTypeEntry& type, std::string savedText);
    // The shown encounter is being left (New Encounter, Save, Print, Quit...): what the window showed
    // and what the box holds now, both in the saved file's form. Writes an edit when the box differs
    // from the entry's current text (what was shown, until something typed was kept).
    Failure Leave(const std::string& savedShownText, const std::string& savedBoxText);

    // Nothing of the journal is shown any more (New Encounter).
    void Cleared() {
        m_shown.reset();
        m_shownElsewhere.reset();
    }

    // One of this run's entries, for Alt+Left and Alt+Right.
    struct RunEntry {
        std::string Id;
        const EncounterTypeEntry* Type = nullptr;
        std::string Current; // saved form; for a roll not yet left, empty and not Known
        bool Known = true;
    };
    // The entry before (-1) or after (+1) the one shown, or the newest when none of this run's is shown;
    // nullptr when there is none that way. It becomes the shown one.
    const RunEntry* Step(int direction);

  private:
    Failure Write(const std::vector<std::string>& lines);
    // The failure to tell, if this is the run's first.
    Failure Told(Failure failed);

    std::filesystem::path m_path;
    std::unique_ptr<journal::JournalFile> m_file;
    std::vector<RunEntry> m_run;
    std::optional<std::size_t> m_shown;       // in m_run
    std::optional<RunEntry> m_shownElsewhere; // an entry of an earlier run, shown from the journal window
    bool m_told = false;
    // What a roll's line is made with, kept from one roll to the next.
    std::map<const EncounterTypeEntry*, std::unique_ptr<JsonLinesWriter>> m_writers;
    std::string m_line;
};

} // namespace mirabolt
