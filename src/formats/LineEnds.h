#pragma once

#include <string>
#include <string_view>

namespace mirabolt {

// The one rule for the line ends of what leaves the program as text: the text format of the
// command line, the "text" of its JSON and the saved file. An encounter's text separates its lines
// with CR LF, as the result box keeps it; written out, every CR LF becomes the chosen line end and
// the last line gets one too.
enum class LineEnds { CrLf, Lf };

constexpr std::string_view LineEndOf(LineEnds ends) {
    return ends == LineEnds::CrLf ? std::string_view("\r\n") : std::string_view("\n");
}

// Appends the text with each CR LF written as the chosen line end.
void AppendWithLineEnds(std::string& out, std::string_view text, LineEnds ends);

// Appends the text as lines: each CR LF written as the chosen line end, and one after the last line.
void AppendAsLines(std::string& out, std::string_view text, LineEnds ends);

} // namespace mirabolt
