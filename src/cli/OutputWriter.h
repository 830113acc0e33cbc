#pragma once

#include <string>
#include <string_view>

namespace mirabolt::cli {

// Buffered writing to a file descriptor that stops at the first failed write and remembers why, so
// that a closed pipe ends the output quietly instead of killing the process or spinning on.
// Without CR LF line ends, every CR LF of the text is written as LF.
// Appends text whose lines end with CR LF, with LF line ends unless crlf.
void AppendLines(std::string& out, std::string_view text, bool crlf);

class OutputWriter {
  public:
    OutputWriter(int descriptor, bool crlf);

    // Appends text whose lines end with CR LF.
    void Text(std::string_view text);
    // Appends bytes as they are, whatever the line ends.
    void Bytes(std::string_view bytes);
    // Lets write(std::string&) append bytes as they are straight to the buffer, without a copy on
    // the way.
    template <typename Write> void Append(Write&& write) {
        if (m_error == 0) {
            write(m_buffer);
            FlushIfFull();
        }
    }
    void LineEnd();
    void Flush();

    // The errno of the first failed write, or 0.
    int Error() const { return m_error; }

  private:
    void FlushIfFull();

    static constexpr std::size_t Capacity = std::size_t{64} * 1024;

    int m_descriptor;
    bool m_crlf;
    int m_error = 0;
    std::string m_buffer;
};

} // namespace mirabolt::cli
