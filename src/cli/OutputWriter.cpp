#include "cli/OutputWriter.h"

#include <cerrno>
#include <unistd.h>

namespace mirabolt::cli {

OutputWriter::OutputWriter(int descriptor, bool crlf) : m_descriptor(descriptor), m_crlf(crlf) {
    m_buffer.reserve(Capacity);
}

void AppendLines(std::string& out, std::string_view text, bool crlf) {
    if (crlf) {
        out += text;
        return;
    }
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t crlfAt = text.find("\r\n", start);
        if (crlfAt == std::string_view::npos) {
            out += text.substr(start);
            break;
        }
        out += text.substr(start, crlfAt - start);
        out += '\n';
        start = crlfAt + 2;
    }
}

void OutputWriter::Text(std::string_view text) {
    if (m_error != 0) {
        return;
    }
    AppendLines(m_buffer, text, m_crlf);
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
    m_buffer += m_crlf ? std::string_view("\r\n") : std::string_view("\n");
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
