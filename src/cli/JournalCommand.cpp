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
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace mirabolt::cli {

namespace {

constexpr int FailedStatus = 1;
constexpr int UsageStatus = 2;

struct JournalOptions {
    Format Output = Format::Text;
    bool Crlf = false;
    std::optional<std::string> Type;
    std::optional<std::string> Since; // the earliest UTC time kept, as the journal writes times
    std::optional<std::size_t> Last;
    std::optional<std::string> ImportFile;
};

int Refuse(const std::string& message) {
    std::fprintf(stderr, "%s: journal: %s\n", ProgramName.data(), message.c_str());
    return UsageStatus;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", ProgramName.data(), message.c_str());
    return FailedStatus;
}

// A word of the user's as a message shows it: printable ASCII as it is, anything else escaped.
std::string Quoted(std::string_view word) {
    std::string quoted = "\"";
    for (const unsigned char c : word) {
        if (c < 0x20 || c == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            quoted += escaped;
        } else {
            quoted += static_cast<char>(c);
        }
    }
    return quoted + "\"";
}

// Local midnight of a YYYY-MM-DD date, as a UTC time in the journal's format.
std::optional<std::string> SinceTime(std::string_view date) {
    int year = 0, month = 0, day = 0;
    if (date.size() != 10 || date[4] != '-' || date[7] != '-' ||
        std::from_chars(date.data(), date.data() + 4, year).ptr != date.data() + 4 ||
        std::from_chars(date.data() + 5, date.data() + 7, month).ptr != date.data() + 7 ||
        std::from_chars(date.data() + 8, date.data() + 10, day).ptr != date.data() + 10 || month < 1 ||
        month > 12 || day < 1 || day > 31) {
        return std::nullopt;
    }
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_isdst = -1;
    const std::time_t moment = std::mktime(&local);
    if (moment == -1 || local.tm_mday != day) {
        return std::nullopt; // 2026-02-30 and the like
    }
    return journal::JournalTime(std::chrono::system_clock::from_time_t(moment));
}

// Parses the words after "journal". Returns the refusal's message, or nothing.
std::optional<std::string> Parse(std::span<const std::string_view> arguments, JournalOptions& options) {
    std::size_t at = 0;
    if (!arguments.empty() && arguments[0] == "import") {
        if (arguments.size() != 2) {
            return std::string("import takes one FILE");
        }
        options.ImportFile = std::string(arguments[1]);
        return std::nullopt;
    }
    while (at < arguments.size()) {
        std::string_view word = arguments[at++];
        std::optional<std::string_view> inlineValue;
        if (const std::size_t equals = word.find('=');
            word.starts_with("--") && equals != std::string_view::npos) {
            inlineValue = word.substr(equals + 1);
            word = word.substr(0, equals);
        }
        const auto value = [&]() -> std::optional<std::string_view> {
            if (inlineValue) {
                return inlineValue;
            }
            if (at < arguments.size()) {
                return arguments[at++];
            }
            return std::nullopt;
        };
        if (word == "--crlf" && !inlineValue) {
            options.Crlf = true;
        } else if (word == "--format" || word == "-f") {
            const auto name = value();
            if (!name) {
                return std::string("--format needs one of text, json, markdown");
            }
            const auto found = std::find(FormatNames.begin(), FormatNames.end(), *name);
            if (found == FormatNames.end()) {
                return "unknown format " + Quoted(*name) + " (text, json or markdown)";
            }
            options.Output = static_cast<Format>(found - FormatNames.begin());
        } else if (word == "--type" || word == "-t") {
            const auto name = value();
            const std::vector<std::string> names = TypeNames();
            if (!name || std::find(names.begin(), names.end(), *name) == names.end()) {
                std::string accepted;
                for (const std::string& n : names) {
                    accepted += (accepted.empty() ? "" : ", ") + n;
                }
                return "--type needs one of " + accepted + (name ? ", not " + Quoted(*name) : std::string());
            }
            options.Type = std::string(*name);
        } else if (word == "--since") {
            const auto date = value();
            const auto since = date ? SinceTime(*date) : std::nullopt;
            if (!since) {
                return "--since needs a date as YYYY-MM-DD" +
                       (date ? ", not " + Quoted(*date) : std::string());
            }
            options.Since = since;
        } else if (word == "--last" || word == "-n") {
            const auto number = value();
            std::size_t last = 0;
            if (!number || number->empty() ||
                std::from_chars(number->data(), number->data() + number->size(), last).ptr !=
                    number->data() + number->size()) {
                return "--last needs a whole number" + (number ? ", not " + Quoted(*number) : std::string());
            }
            options.Last = last;
        } else {
            return "unknown option " + Quoted(word) +
                   " (journal takes --format, --crlf, --type, --since, --last, or import FILE)";
        }
    }
    return std::nullopt;
}

// A text whose lines end with CR LF, as the output writer takes it, ending with a line end.
std::string WithCrlf(std::string_view text) {
    std::string lines;
    lines.reserve(text.size() + 16);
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
    if (const auto failed = journal::ReadJournalLines(file, incoming)) {
        return Fail("cannot read " + file + ": " + *failed);
    }
    if (incoming.Missing) {
        return Fail("cannot read " + file + ": No such file or directory");
    }
    journal::JournalFile journal(JournalPath());
    journal::JournalLines existing;
    if (const auto failed = journal::ReadJournalLines(journal.Path(), existing)) {
        return Fail("cannot read the journal " + journal.Path().string() + ": " + *failed);
    }
    const journal::Import import = journal::ImportLines(existing, incoming);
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

int RunJournalCommand(std::span<const std::string_view> arguments) {
    JournalOptions options;
    if (const auto refusal = Parse(arguments, options)) {
        return Refuse(*refusal);
    }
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
    std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.Time < b.Time; });
    std::erase_if(kept, [&](const journal::Entry& entry) {
        return (options.Type && entry.Type != *options.Type) ||
               (options.Since && entry.Time < *options.Since);
    });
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
            line["text"] = buffer;
            out.Bytes(line.dump() + "\n");
            break;
        }
        case Format::Markdown:
            buffer.clear();
            if (k > 0) {
                AppendMarkdownRule(buffer, lineEnd);
            }
            AppendMarkdown(buffer, text, lineEnd);
            out.Bytes(buffer);
            break;
        }
    }
    out.Flush();
    return out.Error() == 0 || out.Error() == EPIPE ? 0 : Fail("cannot write the output");
}

} // namespace mirabolt::cli
