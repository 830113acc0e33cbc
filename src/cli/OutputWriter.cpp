/*
 * Collects output in a string and writes it to the descriptor once it reaches Capacity or on
 * Flush. Every append first checks the stored error, so after one failed write all further output
 * is dropped.
 */
#include "cli/OutputWriter.h"

#include <cerrno>
#include <unistd.h>

namespace mirabolt::cli {

OutputWriter::OutputWriter(int descriptor, LineEnds ends) : m_descriptor(descriptor), m_ends(ends) {
    m_buffer.reserve(Capacity);
}

void OutputWriter::Text(std::string_view text) {
    if (m_error != 0) {
        return;
    }
    AppendWithLineEnds(m_buffer, text, m_ends);
    FlushIfFull();
}

void OutputWriter::Lines(std::string_view text) {
    if (m_error != 0) {
        return;
    }
    AppendAsLines(m_buffer, text, m_ends);
    FlushIfFull();
}

void OutputWriter::Bytes(std::string_view bytes) {
    if (m_error != 0) {
        return;
    }
    m_buffer += bytes;
    FlushIfFull();
}

void OutputWriter::LineEnd() {
    if (m_error != 0) {
        return;
    }
    m_buffer += LineEndOf(m_ends);
    FlushIfFull();
}

void OutputWriter::FlushIfFull() {
    if (m_buffer.size() >= Capacity) {
        Flush();
    }
}

void OutputWriter::Flush() {
    std::size_t written = 0;
    while (m_error == 0 && written < m_buffer.size()) {
        // Continues after partial writes and retries on EINTR; any other errno is recorded, which
        // ends the loop. The buffer is cleared either way.
        const ssize_t count = ::write(m_descriptor, m_buffer.data() + written, m_buffer.size() - written);
        if (count >= 0) {
            written += static_cast<std::size_t>(count);
        } else if (errno != EINTR) {
            m_error = errno;
        }
    }
    m_buffer.clear();
}

} // namespace mirabolt::cli
