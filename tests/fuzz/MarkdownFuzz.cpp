// The Markdown converter over arbitrary text, as a user may leave it in the result box.

#include "formats/Markdown.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace mirabolt;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string markdown = ToMarkdown(text);
    // Something to show ends with a line end; nothing gives nothing.
    if (!markdown.empty() && markdown.back() != '\n') {
        __builtin_trap();
    }
    if (ToMarkdown(text, "\r\n").size() < markdown.size()) {
        __builtin_trap();
    }
    return 0;
}
