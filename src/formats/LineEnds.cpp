/*
 * Turns text whose lines are separated by CR LF into the chosen line end. AppendAsLines adds one
 * more end after the last line.
 */
#include "formats/LineEnds.h"

namespace mirabolt {

void AppendWithLineEnds(std::string& out, std::string_view text, LineEnds ends) {
    // The text already uses CR LF, so it is copied whole.
    if (ends == LineEnds::CrLf) {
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
        out += LineEndOf(ends);
        // Skips both characters of the pair. A lone CR or LF is copied unchanged, so "a\r\nb"
        // becomes "a\nb".
        start = crlfAt + 2;
    }
}

void AppendAsLines(std::string& out, std::string_view text, LineEnds ends) {
    AppendWithLineEnds(out, text, ends);
    out += LineEndOf(ends);
}

} // namespace mirabolt
