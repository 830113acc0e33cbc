// quorvane-mirabolt-cli: the encounters of the window, rolled in bulk from the command line.

#include "cli/CommandLine.h"
#include "cli/EncounterRun.h"
#include "cli/JournalCommand.h"
#include "cli/OutputWriter.h"
#include "formats/EncounterJson.h"
#include "formats/Markdown.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

using namespace mirabolt;
using namespace mirabolt::cli;

// Status for a command line that the parser or RefusedTicks rejects; lost output ends with
// WriteFailedStatus instead.
constexpr int UsageStatus = 2;
constexpr int WriteFailedStatus = 1;

LineEnds LineEndsOf(const Options& options) {
    return options.Crlf ? LineEnds::CrLf : LineEnds::Lf;
}

int UsageError(const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", ProgramName.data(), message.c_str());
    return UsageStatus;
}

// A reader that stopped reading (a closed pipe) is not a failure; any other lost output is.
int Finish(OutputWriter& out) {
    // Flushes what is still buffered first, so that an error from that last write is also
    // reported.
    out.Flush();
    if (out.Error() == 0 || out.Error() == EPIPE) {
        return 0;
    }
    std::fprintf(stderr, "%s: cannot write the output: %s\n", ProgramName.data(), std::strerror(out.Error()));
    return WriteFailedStatus;
}

// One object a line. Its "text" is what the text format writes for the encounter alone.
void WriteJsonLines(const Options& options, std::uint64_t firstSeed, OutputWriter& out) {
    JsonLinesWriter writer(JsonNamesOf(*options.Type), LineEndsOf(options));
    EncounterRun run(options, firstSeed);
    // Stops at the first failed write, so a closed pipe ends a long count early instead of rolling
    // the rest.
    for (std::uint64_t k = 0; k < options.Count && out.Error() == 0; ++k) {
        const std::string& result = run.Next();
        // result is still valid here, because Next is not called again until the writer has
        // appended it straight into the output buffer.
        out.Append([&](std::string& buffer) { writer.Append(buffer, run.Encounter(), result); });
    }
}

void WriteMarkdown(const Options& options, std::uint64_t firstSeed, OutputWriter& out) {
    const std::string_view lineEnd = LineEndOf(LineEndsOf(options));
    EncounterRun run(options, firstSeed);
    std::string markdown;
    for (std::uint64_t k = 0; k < options.Count && out.Error() == 0; ++k) {
        markdown.clear();
        // A rule separates encounters, so it goes before every one but the first.
        if (k > 0) {
            AppendMarkdownRule(markdown, lineEnd);
        }
        AppendMarkdown(markdown, run.Next(), lineEnd);
        out.Bytes(markdown);
    }
}

} // namespace

int main(int argc, char** argv) {
    // A write to a closed pipe then fails with EPIPE, which ends the output quietly.
    std::signal(SIGPIPE, SIG_IGN);

    // Skips the program name; the views point into argv, which outlives every use in main.
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const ParseResult parsed = ParseCommandLine(arguments);
    if (!parsed.Parsed) {
        return UsageError(parsed.Error);
    }
    const Options& options = *parsed.Parsed;
    // The journal command has its own options, in parsed.Journal, and sets its own exit status.
    if (options.Requested == Action::Journal) {
        return RunJournalCommand(parsed.Journal);
    }

    // Help and the version are written with LF line ends; Crlf shapes only the encounters.
    OutputWriter out(STDOUT_FILENO, LineEnds::Lf);
    if (options.Requested == Action::Help) {
        out.Text(HelpText());
        return Finish(out);
    }
    if (options.Requested == Action::Version) {
        out.Text(VersionLine());
        return Finish(out);
    }
    // Checked before the seed is drawn or anything is written, so a refused request prints only
    // its message and exits with status 2.
    if (const std::string refusal = RefusedTicks(options); !refusal.empty()) {
        return UsageError(refusal);
    }

    // Without Seed the seed comes from the clock; ShowSeed prints it to standard error, keeping
    // standard output to the encounters, so the run can be repeated with that seed.
    const std::uint64_t firstSeed = options.Seed ? *options.Seed : ClockSeed();
    if (options.ShowSeed) {
        std::fprintf(stderr, "seed: %llu\n", static_cast<unsigned long long>(firstSeed));
    }

    OutputWriter encounters(STDOUT_FILENO, LineEndsOf(options));
    if (options.Output == Format::Json) {
        WriteJsonLines(options, firstSeed, encounters);
        return Finish(encounters);
    }
    if (options.Output == Format::Markdown) {
        WriteMarkdown(options, firstSeed, encounters);
        return Finish(encounters);
    }
    EncounterRun run(options, firstSeed);
    // Lines ends each encounter with a line end and one more goes between encounters, so a count
    // of 2 writes text, end, end, text, end: a blank line between them.
    for (std::uint64_t k = 0; k < options.Count && encounters.Error() == 0; ++k) {
        if (k > 0) {
            encounters.LineEnd();
        }
        encounters.Lines(run.Next());
    }
    return Finish(encounters);
}
