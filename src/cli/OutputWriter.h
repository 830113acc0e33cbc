#pragma once

#include "formats/LineEnds.h"

#include <string>
#include <string_view>

namespace mirabolt::cli {

// Buffered writing to a file descriptor that stops at the first failed write and remembers why, so
// that a closed pipe ends the output quietly instead of killing the process or spinning on.
// Texts are written with the line ends of the run, by the rule of formats/LineEnds.h.
class OutputWriter {
  public:
    OutputWriter(int descriptor, LineEnds ends);

    // Appends text whose lines are separated by CR LF, with the run's line ends.
    void Text(std::string_view text);
    // The same, and a line end after the last line.
    void Lines(std::string_view text);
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
    LineEnds m_ends;
    int m_error = 0;
    std::string m_buffer;
};

} // namespace mirabolt::cli
