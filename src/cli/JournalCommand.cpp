/*
 * Runs the journal command: it either imports a JSON Lines file into the user's journal, or reads
 * the journal, sorts its kept entries by time, filters them and writes them to standard output as
 * text, JSON Lines or Markdown. Each entry's text is first given CR LF line ends by WithCrlf,
 * because the output writer and the Markdown helpers take CR LF-separated text and write it with
 * the run's line ends. Every read or write failure is reported through Fail and ends with status
 * 1.
 */
#include "cli/JournalCommand.h"

#include "cli/CommandLine.h"
#include "cli/OutputWriter.h"
#include "formats/LineEnds.h"
#include "formats/Markdown.h"
#include "journal/JournalEntries.h"
#include "journal/JournalFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace mirabolt::cli {

namespace {

constexpr int FailedStatus = 1;

int Fail(const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", ProgramName.data(), message.c_str());
    return FailedStatus;
}

// A text whose lines end with CR LF, as the output writer takes it, ending with a line end.
std::string WithCrlf(std::string_view text) {
    std::string lines;
    lines.reserve(text.size() + 16);
    // Adds a CR before each LF that lacks one and leaves CR LF pairs alone, then makes sure the
    // text ends with CR LF: "a\nb" becomes "a\r\nb\r\n", and an empty text becomes a lone "\r\n".
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) {
            lines += '\r';
        }
        lines += text[i];
    }
    if (!lines.ends_with("\r\n")) {
        lines += "\r\n";
    }
    return lines;
}

std::string JournalPath() {
    return journal::DefaultJournalPath(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")).string();
}

int Import(const std::string& file) {
    journal::JournalLines incoming;
    // A read error and a missing file are reported apart, and a missing FILE is refused rather
    // than imported as empty.
    if (const auto failed = journal::ReadJournalLines(file, incoming)) {
        return Fail("cannot read " + file + ": " + *failed);
    }
    if (incoming.Missing) {
        return Fail("cannot read " + file + ": No such file or directory");
    }
    journal::JournalFile journal(JournalPath());
    journal::JournalLines existing;
    // The current journal is read so that ImportLines can set the incoming lines against it and
    // count the ones it skips.
    if (const auto failed = journal::ReadJournalLines(journal.Path(), existing)) {
        return Fail("cannot read the journal " + journal.Path().string() + ": " + *failed);
    }
    const journal::Import import = journal::ImportLines(existing, incoming);
    // Append is called only when there is something to add.
    if (!import.Lines.empty()) {
        if (const auto failed = journal.Append(import.Lines)) {
            return Fail("cannot write the journal " + journal.Path().string() + ": " + *failed);
        }
    }
    std::printf("imported %zu %s, skipped %zu\n", import.Imported, import.Imported == 1 ? "entry" : "entries",
                import.Skipped);
    return 0;
}

} // namespace

int RunJournalCommand(const JournalOptions& options) {
    if (options.ImportFile) {
        return Import(*options.ImportFile);
    }

    const std::string path = JournalPath();
    journal::JournalLines lines;
    if (const auto failed = journal::ReadJournalLines(path, lines)) {
        return Fail("cannot read the journal " + path + ": " + *failed);
    }
    journal::Entries entries = journal::ReadEntries(lines);
    std::vector<journal::Entry>& kept = entries.Kept;
    // Stable, so entries with the same Time keep their order in the file.
    std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.Time < b.Time; });
    // Filtering comes before Last, so Last counts only entries of the chosen type at or after
    // Since.
    std::erase_if(kept, [&](const journal::Entry& entry) {
        return (options.Type && entry.Type != *options.Type) ||
               (options.Since && entry.Time < *options.Since);
    });
    // Keeps the newest Last entries: with 10 kept and Last 3, the first 7 go, and Last 0 empties
    // the list.
    if (options.Last && kept.size() > *options.Last) {
        kept.erase(kept.begin(), kept.end() - static_cast<std::ptrdiff_t>(*options.Last));
    }
    if (entries.SkippedLines > 0) {
        std::fprintf(stderr, "%s: journal: skipped %zu %s that %s not journal entries\n", ProgramName.data(),
                     entries.SkippedLines, entries.SkippedLines == 1 ? "line" : "lines",
                     entries.SkippedLines == 1 ? "is" : "are");
    }

    const LineEnds ends = options.Crlf ? LineEnds::CrLf : LineEnds::Lf;
    OutputWriter out(STDOUT_FILENO, ends);
    const std::string_view lineEnd = LineEndOf(ends);
    std::string buffer;
    for (std::size_t k = 0; k < kept.size() && out.Error() == 0; ++k) {
        const std::string text = WithCrlf(kept[k].CurrentText);
        switch (options.Output) {
        case Format::Text:
            if (k > 0) {
                out.LineEnd();
            }
            out.Text(text);
            break;
        case Format::Json: {
            // Ordered, so that the line keeps its members in the order it was written with.
            nlohmann::ordered_json line = nlohmann::ordered_json::parse(kept[k].Line);
            buffer.clear();
            AppendWithLineEnds(buffer, text, ends);
            // The entry's own line is written back with its "text" member set to the current text
            // in the run's line ends.
            line["text"] = buffer;
            out.Bytes(line.dump() + "\n");
            break;
        }
        case Format::Markdown:
            buffer.clear();
            // A rule goes between entries, not before the first.
            if (k > 0) {
                AppendMarkdownRule(buffer, lineEnd);
            }
            AppendMarkdown(buffer, text, lineEnd);
            out.Bytes(buffer);
            break;
        }
    }
    out.Flush();
    // EPIPE means the reader stopped reading, which ends the output quietly with status 0.
    return out.Error() == 0 || out.Error() == EPIPE ? 0 : Fail("cannot write the output");
}

} // namespace mirabolt::cli
