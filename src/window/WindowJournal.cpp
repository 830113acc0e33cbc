#include "window/WindowJournal.h"

#include "formats/EncounterJson.h"
#include "journal/JournalEntries.h"

#include <chrono>

namespace mirabolt {

WindowJournal::WindowJournal(std::filesystem::path path) : m_path(std::move(path)) {
    if (!m_path.empty()) {
        m_file = std::make_unique<journal::JournalFile>(m_path);
    }
}

WindowJournal::~WindowJournal() = default;

WindowJournal::Failure WindowJournal::Write(const std::vector<std::string>& lines) {
    if (!m_file) {
        return std::nullopt;
    }
    return Told(m_file->Append(lines));
}

WindowJournal::Failure WindowJournal::Told(Failure failed) {
    if (!failed || m_told) {
        return std::nullopt;
    }
    m_told = true;
    return failed;
}

WindowJournal::Failure WindowJournal::KeepRoll(const EncounterValue& value, std::string_view text) {
    m_shownElsewhere.reset();
    if (!m_file || value.Type == nullptr) {
        m_shown.reset();
        return std::nullopt;
    }
    // The same object the command line's --format json writes for this seed, type and ticks.
    // Each type's writer is kept, and with it the buffers it has grown to an encounter's size.
    std::unique_ptr<JsonLinesWriter>& writer = m_writers[value.Type];
    if (!writer) {
        writer = std::make_unique<JsonLinesWriter>(JsonNamesOf(*value.Type), LineEnds::Lf);
    }
    // The line is made in storage kept from the last roll, for the same reason: the object, then the
    // entry's members added to it in place.
    std::string& line = m_line;
    line.clear();
    writer->Append(line, value, text);
    if (!line.empty() && line.back() == '\n') {
        line.pop_back();
    }
    // Its current text is what the window shows, taken when the encounter is left: nothing is
    // converted while the referee waits for the result.
    RunEntry entry{journal::NewEntryId(), value.Type, std::string(), false};
    journal::AddEntryMembers(line, entry.Id, journal::JournalTime(std::chrono::system_clock::now()),
                             journal::OriginWindow);
    m_run.push_back(std::move(entry));
    m_shown = m_run.size() - 1;
    return Told(m_file->Append(line, journal::JournalFile::Sync::WhenStarted));
}

void WindowJournal::SyncKept() {
    if (m_file) {
        m_file->StartSync();
    }
}

void WindowJournal::Showing(std::string id, const EncounterTypeEntry& type, std::string savedText) {
    m_shown.reset();
    for (std::size_t i = 0; i < m_run.size(); ++i) {
        if (m_run[i].Id == id) {
            m_run[i].Current = std::move(savedText);
            m_shown = i;
            m_shownElsewhere.reset();
            return;
        }
    }
    m_shownElsewhere = RunEntry{std::move(id), &type, std::move(savedText)};
}

WindowJournal::Failure WindowJournal::Leave(const std::string& savedShownText,
                                            const std::string& savedBoxText) {
    RunEntry* shown = m_shown ? &m_run[*m_shown] : (m_shownElsewhere ? &*m_shownElsewhere : nullptr);
    if (shown != nullptr && !shown->Known) {
        shown->Current = savedShownText;
        shown->Known = true;
    }
    if (!m_file || shown == nullptr || shown->Current == savedBoxText) {
        return std::nullopt;
    }
    shown->Current = savedBoxText;
    return Write({journal::EditedLine(shown->Id, journal::JournalTime(std::chrono::system_clock::now()),
                                      savedBoxText)});
}

const WindowJournal::RunEntry* WindowJournal::Step(int direction) {
    if (m_run.empty()) {
        return nullptr;
    }
    std::size_t next = 0;
    if (!m_shown) {
        if (direction > 0) {
            return nullptr;
        }
        next = m_run.size() - 1;
    } else if (direction < 0) {
        if (*m_shown == 0) {
            return nullptr;
        }
        next = *m_shown - 1;
    } else {
        if (*m_shown + 1 >= m_run.size()) {
            return nullptr;
        }
        next = *m_shown + 1;
    }
    m_shown = next;
    m_shownElsewhere.reset();
    return &m_run[next];
}

} // namespace mirabolt
