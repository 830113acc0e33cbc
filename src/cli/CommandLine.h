#pragma once

#include "encounter/ModifierPanel.h"
#include "session/EncounterTypes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mirabolt::cli {

inline constexpr std::string_view ProgramName = "quorvane-mirabolt-cli";

// A box the user asked for, with the words that asked for it, so that a refusal can name them.
struct RequestedBox {
    Box Modifier;
    std::string Option; // the long option, e.g. "--skill"
    std::string Name;   // the name as typed, e.g. "admin-1" or "all"
};

enum class Action { Run, Help, Version, Journal };

// How the encounters are written: as the window shows them, as JSON Lines, or as Markdown.
enum class Format { Text, Json, Markdown };

// The names --format takes, in the order of Format.
inline constexpr std::array<std::string_view, 3> FormatNames{"text", "json", "markdown"};

struct Options {
    Action Requested = Action::Run;
    const EncounterTypeEntry* Type = nullptr; // the type chosen
    std::string TypeName;                     // the type as typed, e.g. "patron-one"
    std::vector<RequestedBox> Boxes;          // in the order asked for; a box may appear more than once
    std::uint64_t Count = 1;                  // 1 or more
    std::optional<std::uint64_t> Seed; // the seed of the first encounter; none: draw one from the clock
    bool ShowSeed = false;
    bool Crlf = false;
    Format Output = Format::Text;
};

// `journal [OPTIONS]` or `journal import FILE`.
struct JournalOptions {
    Format Output = Format::Text;
    bool Crlf = false;
    std::optional<std::string> Type;  // the type's command-line name
    std::optional<std::string> Since; // the earliest UTC time kept, as the journal writes times
    std::optional<std::size_t> Last;
    std::optional<std::string> ImportFile;
};

// Either the options or the one-line message (without program name or line end) that explains what
// was wrong: the offending word and what would have been accepted. With Action::Journal the
// journal's options are in Journal.
struct ParseResult {
    std::optional<Options> Parsed;
    std::string Error;
    JournalOptions Journal;
};

// Parses the arguments after the program name. Options and TYPE may come in any order; "--" ends the
// options. -h/--help and --version win over whatever follows them. The word "journal" first starts
// the journal's own command.
ParseResult ParseCommandLine(std::span<const std::string_view> arguments);

// The command-line name of a type caption: "Patron One" -> "patron-one".
std::string TypeName(std::string_view caption);

// The command-line names of the five types, in the type list's order.
std::vector<std::string> TypeNames();

// Every option of the encounters' command line as it can be written, with the values it takes where
// they are names, for completion and for seeding the parser's fuzzing.
struct OptionSpelling {
    std::string ShortForm; // "-c", or empty
    std::string LongForm;  // "--character"
    bool TakesValue = false;
    std::vector<std::string> Names; // the names it takes; empty for a number or a flag
};
std::vector<OptionSpelling> OptionSpellings();

// What a type accepts, as the window enables it: "-c merchant,naval  -s any ..." in short form,
// "--character merchant,naval; --skill admin-1,streetwise-1; ..." in long form, or "no modifiers".
std::string AcceptedModifiers(const EncounterTypeEntry& type, bool shortForm);

// Why the boxes asked for cannot be ticked for the type (the first one the window keeps disabled,
// and what the type accepts instead), or empty when all of them can.
std::string RefusedTicks(const Options& options);

std::string HelpText();
std::string VersionLine();

} // namespace mirabolt::cli
