#include "journal/JournalFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <system_error>

namespace mirabolt::journal {

namespace {

std::string Reason(int error) {
    return std::strerror(error);
}

// An open file descriptor, closed on every way out.
class Descriptor {
  public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_fd; }

  private:
    int m_fd;
};

// Makes the folders of the journal that are missing, each private to the user.
std::optional<std::string> MakeFolders(const std::filesystem::path& folder) {
    if (folder.empty()) {
        return std::nullopt;
    }
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) {
        return std::nullopt;
    }
    if (auto failed = MakeFolders(folder.parent_path())) {
        return failed;
    }
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return Reason(errno);
    }
    return std::nullopt;
}

// The most storage kept between appends: a few of the largest encounters' lines.
constexpr std::size_t MaxKeptBytes = std::size_t{1} << 18;

// write(2) until everything is written: a regular file takes all at once, but a signal may cut it.
bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

} // namespace

std::filesystem::path DefaultJournalPath(const char* xdgStateHome, const char* home) {
    std::filesystem::path state;
    // The base directory rule: a relative XDG_STATE_HOME is invalid and ignored.
    if (xdgStateHome && *xdgStateHome == '/') {
        state = xdgStateHome;
    } else if (home && *home) {
        state = std::filesystem::path(home) / ".local" / "state";
    } else {
        return {};
    }
    return state / "quorvane-mirabolt" / "journal.jsonl";
}

bool JournalTurnedOff(const char* value) {
    return value && *value && std::strcmp(value, "0") != 0;
}

JournalFile::JournalFile(std::filesystem::path path) : m_path(std::move(path)) {}

JournalFile::~JournalFile() {
    if (m_syncer.joinable()) {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        m_syncer.join();
    }
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

std::optional<std::string> JournalFile::Open() {
    if (m_fd >= 0) {
        struct stat held {};
        struct stat named {};
        if (::fstat(m_fd, &held) == 0 && ::stat(m_path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
            held.st_ino == named.st_ino) {
            return std::nullopt;
        }
        ::close(m_fd);
        m_fd = -1;
    }
    if (auto failed = MakeFolders(m_path.parent_path())) {
        return failed;
    }
    // Read and write: reading its last byte tells whether the last line is torn.
    m_fd = ::open(m_path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd < 0) {
        return Reason(errno);
    }
    return std::nullopt;
}

std::optional<std::string> JournalFile::Append(const std::vector<std::string>& lines, Sync sync) {
    const std::vector<std::string_view> views(lines.begin(), lines.end());
    return AppendLines(views, sync);
}

std::optional<std::string> JournalFile::Append(std::string_view line, Sync sync) {
    return AppendLines({&line, 1}, sync);
}

std::optional<std::string> JournalFile::AppendLines(std::span<const std::string_view> lines, Sync sync) {
    if (m_path.empty()) {
        return std::string("no folder for it (neither XDG_STATE_HOME nor HOME is set)");
    }
    if (auto failed = Open()) {
        return failed;
    }
    const int file = m_fd;
    // Another program appending at the same moment waits for this one's lines, and the other way round.
    while (::flock(file, LOCK_EX) != 0) {
        if (errno != EINTR) {
            return Reason(errno);
        }
    }
    // The bytes of one write, in storage kept from the last: a new roll's line is tens of kilobytes, and
    // fresh pages for it cost more than copying it.
    std::string& bytes = m_bytes;
    bytes.clear();
    struct stat status {};
    if (::fstat(file, &status) == 0 && status.st_size > 0) {
        // A torn last line (a power cut, a hand edit) is closed, so that the new line stands alone.
        char last = '\n';
        if (::pread(file, &last, 1, status.st_size - 1) == 1 && last != '\n') {
            bytes += '\n';
        }
    }
    for (std::string_view line : lines) {
        bytes += line;
        bytes += '\n';
    }
    const bool wrote = WriteAll(file, bytes);
    const int error = errno;
    ::flock(file, LOCK_UN);
    if (bytes.capacity() > MaxKeptBytes) {
        std::string().swap(bytes); // an import's worth is not kept
    }
    if (!wrote) {
        return Reason(error);
    }
    {
        std::lock_guard lock(m_mutex);
        ++m_written;
    }
    // The sync thread starts with the first line: a window that rolls nothing, or only reads the
    // journal, never has one.
    if (!m_syncer.joinable()) {
        m_syncer = std::thread([this] { SyncLoop(); });
    }
    if (sync == Sync::AtOnce) {
        StartSync();
    }
    return std::nullopt;
}

void JournalFile::StartSync() {
    // Waking the sync thread has a price (and its fdatasync takes a core for a moment), which is why a
    // window defers it until its result is painted.
    m_wake.notify_all();
}

std::optional<std::string> JournalFile::Clear() {
    WaitForSync();
    std::filesystem::path kept = m_path;
    kept += ".1";
    if (::rename(m_path.c_str(), kept.c_str()) != 0 && errno != ENOENT) {
        return Reason(errno);
    }
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    return std::nullopt;
}

bool JournalFile::Synced() {
    std::lock_guard lock(m_mutex);
    return m_durable == m_written;
}

void JournalFile::WaitForSync() {
    StartSync();
    std::unique_lock lock(m_mutex);
    m_synced.wait(lock, [this] { return m_durable == m_written; });
}

void JournalFile::SyncLoop() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || m_durable != m_written; });
        if (m_durable == m_written && m_stopping) {
            return;
        }
        const std::size_t target = m_written;
        lock.unlock();
        // Any descriptor of the file syncs its data; a failure here loses nothing already written.
        Descriptor file(::open(m_path.c_str(), O_RDONLY | O_CLOEXEC));
        if (file.Get() >= 0) {
            ::fdatasync(file.Get());
        }
        lock.lock();
        m_durable = target;
        m_synced.notify_all();
    }
}

std::optional<std::string> ReadJournalLines(const std::filesystem::path& path, JournalLines& into) {
    into = {};
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::error_code error;
        if (!std::filesystem::exists(path, error) && !error) {
            into.Missing = true;
            return std::nullopt;
        }
        return Reason(errno ? errno : EACCES);
    }
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        return Reason(EISDIR);
    }
    std::string line;
    while (std::getline(file, line)) {
        into.Lines.push_back(std::move(line));
    }
    if (file.bad()) {
        return Reason(errno ? errno : EIO);
    }
    return std::nullopt;
}

std::optional<std::string> ReadLastJournalLines(const std::filesystem::path& path, std::size_t count,
                                                JournalLines& into, bool& complete) {
    into = {};
    complete = true;
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) {
        if (errno == ENOENT) {
            into.Missing = true;
            return std::nullopt;
        }
        return Reason(errno);
    }
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0) {
        return Reason(errno);
    }
    if (S_ISDIR(status.st_mode)) {
        return Reason(EISDIR);
    }
    // Blocks from the end until count whole lines (and the line end before the first) are in hand.
    constexpr off_t Block = off_t{64} * 1024;
    std::string tail;
    off_t start = status.st_size;
    while (start > 0 && static_cast<std::size_t>(std::count(tail.begin(), tail.end(), '\n')) <= count) {
        const off_t from = std::max<off_t>(0, start - Block);
        std::string block(static_cast<std::size_t>(start - from), '\0');
        const ssize_t read = ::pread(file.Get(), block.data(), block.size(), from);
        if (read < 0) {
            return Reason(errno);
        }
        block.resize(static_cast<std::size_t>(read));
        tail.insert(0, block);
        start = from;
    }
    std::size_t begin = 0;
    if (start > 0) {
        // The first line in hand may be the end of a longer one: start after its line end.
        begin = tail.find('\n') + 1;
    }
    std::vector<std::string> lines;
    while (begin < tail.size()) {
        const std::size_t end = tail.find('\n', begin);
        lines.push_back(tail.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
        if (end == std::string::npos) {
            break;
        }
        begin = end + 1;
    }
    if (lines.size() > count) {
        lines.erase(lines.begin(), lines.end() - static_cast<std::ptrdiff_t>(count));
        complete = false;
    } else if (start > 0) {
        complete = false;
    }
    into.Lines = std::move(lines);
    return std::nullopt;
}

} // namespace mirabolt::journal
