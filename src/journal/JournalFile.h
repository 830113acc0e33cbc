#pragma once

#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace mirabolt::journal {

// Where a user's journal is kept: $XDG_STATE_HOME/quorvane-mirabolt/journal.jsonl, where an unset or
// empty XDG_STATE_HOME means ~/.local/state. Empty when neither that nor HOME is set.
std::filesystem::path DefaultJournalPath(const char* xdgStateHome, const char* home);

// Whether QM_NO_JOURNAL's value turns the journal off: anything but unset, empty or "0".
bool JournalTurnedOff(const char* value);

// The journal file: JSON Lines, appended only. Every write is one write(2) of whole lines to a file
// opened with O_APPEND under an advisory lock, so two programs appending at once never interleave a
// line, and a line is in the file before the caller goes on: a program killed the next instant keeps
// it. Making it durable (fdatasync) happens on a thread of its own, so nobody waits for the disk.
// The file is never rewritten or truncated, except by Clear, which keeps the old file beside it.
class JournalFile {
  public:
    explicit JournalFile(std::filesystem::path path);
    ~JournalFile(); // waits for the last sync
    JournalFile(const JournalFile&) = delete;
    JournalFile& operator=(const JournalFile&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

    // When the sync thread starts on what was appended: at once, or when StartSync is called (a window
    // that has a result to paint first). Either way the lines are in the file when Append returns.
    enum class Sync { AtOnce, WhenStarted };

    // Appends these lines (each a JSON object, without its line end). Missing folders are made with
    // mode 0700 and the file with 0600. A file whose last line is torn (no line end) gets one first,
    // so a new line never joins it. Returns the reason on failure, nothing on success.
    std::optional<std::string> Append(const std::vector<std::string>& lines, Sync sync = Sync::AtOnce);
    std::optional<std::string> Append(std::string_view line, Sync sync = Sync::AtOnce);

    // Starts syncing whatever was appended and not yet synced.
    void StartSync();
    // Whether every line appended so far has been synced.
    bool Synced();

    // Moves the journal to journal.jsonl.1 (replacing an older one there), so that the next line starts
    // a new file. Returns the reason on failure.
    std::optional<std::string> Clear();

    // Syncs every line appended so far and waits for it (for tests and for leaving). Leaving without
    // it loses nothing either: the destructor syncs what is left.
    void WaitForSync();

  private:
    void SyncLoop();
    // The open file to append to: kept open between writes, and opened again when the file at the
    // path is no longer the one held (cleared, moved away, deleted). Returns the reason on failure.
    std::optional<std::string> Open();
    std::optional<std::string> AppendLines(std::span<const std::string_view> lines, Sync sync);

    std::filesystem::path m_path;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_synced;
    std::size_t m_written = 0; // lines written so far, and lines known to be on disk
    std::size_t m_durable = 0;
    bool m_stopping = false;
    int m_fd = -1;        // written only by the caller's thread
    std::string m_bytes;  // what one append writes, its storage kept for the next
    std::thread m_syncer; // started by the first append, on the caller's thread
};

// The lines of a journal file as read, each without its line end, a torn last line included (the
// reader of entries skips what is not whole). An absent file reads as empty, with Missing set.
// Returns the reason on failure to read.
struct JournalLines {
    std::vector<std::string> Lines;
    bool Missing = false;
};
std::optional<std::string> ReadJournalLines(const std::filesystem::path& path, JournalLines& into);
// The same for the last lines of the file only (at most count of them), read from its end; Complete
// tells whether they are all of its lines.
std::optional<std::string> ReadLastJournalLines(const std::filesystem::path& path, std::size_t count,
                                                JournalLines& into, bool& complete);

} // namespace mirabolt::journal
