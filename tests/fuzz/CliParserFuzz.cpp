// The command-line parser over argument vectors: the input is the arguments after the program
// name, each ended by a NUL byte. What it accepts is rolled once and written in every format, so
// that options the parser lets through reach the run and the writers.

#include "cli/CommandLine.h"
#include "cli/EncounterRun.h"
#include "formats/EncounterJson.h"
#include "formats/Markdown.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace mirabolt;
    using namespace mirabolt::cli;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> arguments;
    for (std::size_t start = 0; start < input.size();) {
        const std::size_t end = input.find('\0', start);
        arguments.push_back(input.substr(start, end - start));
        start = end == std::string_view::npos ? input.size() : end + 1;
    }

    const ParseResult parsed = ParseCommandLine(arguments);
    if (!parsed.Parsed) {
        // A refusal is one line.
        if (parsed.Error.empty() || parsed.Error.find('\n') != std::string::npos) {
            __builtin_trap();
        }
        return 0;
    }
    const Options& options = *parsed.Parsed;
    if (options.Requested != Action::Run || !RefusedTicks(options).empty()) {
        return 0;
    }
    EncounterRun run(options, options.Seed.value_or(0));
    const std::string& text = run.Next();
    std::string line;
    JsonLinesWriter(JsonNamesOf(*options.Type), options.Crlf ? LineEnds::CrLf : LineEnds::Lf)
        .Append(line, run.Encounter(), text);
    if (!line.ends_with("}\n") || ToMarkdown(text).empty()) {
        __builtin_trap();
    }
    return 0;
}
