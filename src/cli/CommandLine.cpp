#include "cli/CommandLine.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <limits>

namespace mirabolt::cli {
namespace {

using enum Box;

// The command-line name of each box, in the window's order, from the box table; the option that
// takes it is the one of the box's group.
struct NamedBox {
    std::string_view Name;
    Box Modifier;
};

const std::array<NamedBox, BoxCount>& Names() {
    static const std::array<NamedBox, BoxCount> names = [] {
        std::array<NamedBox, BoxCount> boxes{};
        for (int number = 1; number <= BoxCount; ++number) {
            const Box box = BoxFromCheckNumber(number);
            boxes[static_cast<std::size_t>(number - 1)] = {BoxName(box), box};
        }
        return boxes;
    }();
    return names;
}

// "--terrain all" ticks every terrain box.
constexpr std::string_view AllTerrains = "all";

enum class OptionKind { Modifier, Count, Seed, ShowSeed, Crlf, Format, Help, Version };

struct OptionEntry {
    char ShortName; // '\0': long form only
    std::string_view LongName;
    OptionKind Kind;
    std::string_view ValueName;         // empty: a flag
    std::optional<Group> BoxGroup = {}; // the boxes a modifier option ticks
};

constexpr std::array<OptionEntry, 12> OptionTable{{
    {'c', "--character", OptionKind::Modifier, "NAME", Group::Characters},
    {'s', "--skill", OptionKind::Modifier, "NAME", Group::Skills},
    {'t', "--terms", OptionKind::Modifier, "NAME", Group::Terms},
    {'w', "--world", OptionKind::Modifier, "NAME", Group::Uwp},
    {'T', "--terrain", OptionKind::Modifier, "NAME", Group::Terrain},
    {'n', "--count", OptionKind::Count, "N"},
    {'\0', "--seed", OptionKind::Seed, "N"},
    {'\0', "--show-seed", OptionKind::ShowSeed, ""},
    {'\0', "--crlf", OptionKind::Crlf, ""},
    {'\0', "--format", OptionKind::Format, "FORMAT"},
    {'h', "--help", OptionKind::Help, ""},
    {'\0', "--version", OptionKind::Version, ""},
}};

// The long option that ticks this box.
std::string_view OptionOf(Box box) {
    for (const OptionEntry& option : OptionTable) {
        if (option.BoxGroup == GroupOf(box)) {
            return option.LongName;
        }
    }
    return {};
}

constexpr std::uint64_t MaxNumber = std::numeric_limits<std::uint64_t>::max();

// A word as typed, in quotes. Control characters are written as escapes (\n, \t, \r, \xHH), and so
// is the backslash, so that a message stays one line and cannot drive the terminal, whatever the
// arguments hold.
std::string Quoted(std::string_view word) {
    std::string quoted;
    quoted.reserve(word.size() + 2);
    quoted += '\'';
    for (const char c : word) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            quoted += "\\n";
        } else if (c == '\t') {
            quoted += "\\t";
        } else if (c == '\r') {
            quoted += "\\r";
        } else if (c == '\\') {
            quoted += "\\\\";
        } else if (byte < 0x20 || byte == 0x7F) {
            constexpr std::string_view Hex = "0123456789abcdef";
            quoted += "\\x";
            quoted += Hex[byte >> 4U];
            quoted += Hex[byte & 0xFU];
        } else {
            quoted += c;
        }
    }
    quoted += '\'';
    return quoted;
}

// "a, b, c", "a, b or c", "a,b,c".
std::string ListOf(const std::vector<std::string_view>& words, std::string_view separator = ", ",
                   std::string_view last = ", ") {
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0) {
            text += i + 1 == words.size() ? last : separator;
        }
        text += words[i];
    }
    return text;
}

std::string AcceptedTypes() {
    const std::vector<std::string> names = TypeNames();
    return ListOf(std::vector<std::string_view>(names.begin(), names.end()), ", ", " or ");
}

std::vector<std::string_view> NamesOf(std::string_view option) {
    std::vector<std::string_view> names;
    for (const NamedBox& entry : Names()) {
        if (OptionOf(entry.Modifier) == option) {
            names.push_back(entry.Name);
        }
    }
    if (option == "--terrain") {
        names.push_back(AllTerrains);
    }
    return names;
}

std::string AcceptedOptions() {
    std::vector<std::string> spellings;
    spellings.reserve(std::size(OptionTable));
    for (const OptionEntry& option : OptionTable) {
        spellings.push_back(option.ShortName != '\0'
                                ? std::string{'-', option.ShortName} + "/" + std::string(option.LongName)
                                : std::string(option.LongName));
    }
    return ListOf(std::vector<std::string_view>(spellings.begin(), spellings.end()));
}

std::string NumberRange(OptionKind kind) {
    return std::string(kind == OptionKind::Count ? "1" : "0") + " to " + std::to_string(MaxNumber);
}

std::string AcceptedFormats() {
    return ListOf(std::vector<std::string_view>(FormatNames.begin(), FormatNames.end()), ", ", " or ");
}

// What an option's value may be, for a message.
std::string AcceptedValues(const OptionEntry& option) {
    switch (option.Kind) {
    case OptionKind::Modifier:
        return ListOf(NamesOf(option.LongName), ", ", " or ");
    case OptionKind::Format:
        return AcceptedFormats();
    default:
        return NumberRange(option.Kind);
    }
}

std::string ParseFormat(std::string_view option, std::string_view value, Format& format) {
    for (std::size_t i = 0; i < FormatNames.size(); ++i) {
        if (FormatNames[i] == value) {
            format = static_cast<Format>(i);
            return {};
        }
    }
    return "unknown " + std::string(option) + " " + Quoted(value) + ": accepted are " + AcceptedFormats();
}

// Ticks the boxes of one comma-separated list. Returns an error message or empty.
std::string AddBoxes(Options& options, std::string_view option, const std::string_view value) {
    const std::vector<std::string_view> accepted = NamesOf(option);
    std::string_view list = value;
    while (true) {
        const std::size_t comma = list.find(',');
        const std::string_view name = list.substr(0, comma);
        if (name.empty()) {
            return "empty name in " + std::string(option) + " " + Quoted(value) + ": accepted are " +
                   ListOf(accepted, ", ", " or ");
        }
        bool known = false;
        for (const NamedBox& entry : Names()) {
            if (OptionOf(entry.Modifier) == option &&
                (entry.Name == name || (option == "--terrain" && name == AllTerrains))) {
                options.Boxes.push_back({entry.Modifier, std::string(option), std::string(name)});
                known = true;
            }
        }
        if (!known) {
            return "unknown " + std::string(option) + " name " + Quoted(name) + ": accepted are " +
                   ListOf(accepted, ", ", " or ");
        }
        if (comma == std::string_view::npos) {
            return {};
        }
        list.remove_prefix(comma + 1);
    }
}

std::string ParseNumber(std::string_view option, OptionKind kind, std::string_view text,
                        std::uint64_t& number) {
    const bool digitsOnly = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
    if (!digitsOnly) {
        return std::string(option) + " " + Quoted(text) + " is not a whole number: accepted are " +
               NumberRange(kind);
    }
    const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
    if (result.ec == std::errc::result_out_of_range || (kind == OptionKind::Count && number == 0)) {
        return std::string(option) + " " + Quoted(text) + " is out of range: accepted are " +
               NumberRange(kind);
    }
    return {};
}

std::string Apply(Options& options, const OptionEntry& option, std::string_view value) {
    switch (option.Kind) {
    case OptionKind::Modifier:
        return AddBoxes(options, option.LongName, value);
    case OptionKind::Count:
        return ParseNumber(option.LongName, option.Kind, value, options.Count);
    case OptionKind::Seed: {
        std::uint64_t seed = 0;
        std::string error = ParseNumber(option.LongName, option.Kind, value, seed);
        options.Seed = seed;
        return error;
    }
    case OptionKind::ShowSeed:
        options.ShowSeed = true;
        return {};
    case OptionKind::Crlf:
        options.Crlf = true;
        return {};
    case OptionKind::Format:
        return ParseFormat(option.LongName, value, options.Output);
    case OptionKind::Help:
        options.Requested = Action::Help;
        return {};
    case OptionKind::Version:
        options.Requested = Action::Version;
        return {};
    }
    return {};
}

const OptionEntry* FindLong(std::string_view name) {
    for (const OptionEntry& option : OptionTable) {
        if (option.LongName == name) {
            return &option;
        }
    }
    return nullptr;
}

const OptionEntry* FindShort(char name) {
    for (const OptionEntry& option : OptionTable) {
        if (option.ShortName != '\0' && option.ShortName == name) {
            return &option;
        }
    }
    return nullptr;
}

ParseResult Fail(std::string message) {
    return {std::nullopt, std::move(message)};
}

} // namespace

std::string TypeName(std::string_view caption) {
    const EncounterTypeEntry* type = EncounterTypeOf(caption);
    return type ? std::string(type->Name) : std::string();
}

std::vector<std::string> TypeNames() {
    std::vector<std::string> names;
    names.reserve(EncounterTypes.size());
    for (const EncounterTypeEntry& type : EncounterTypes) {
        names.push_back(TypeName(type.Caption));
    }
    return names;
}

std::string_view BoxOptionName(Box box) {
    return BoxName(box);
}

std::string_view GroupOptionName(Group group) {
    return GroupName(group);
}

std::vector<OptionSpelling> OptionSpellings() {
    std::vector<OptionSpelling> spellings;
    for (const OptionEntry& option : OptionTable) {
        OptionSpelling spelling;
        if (option.ShortName != '\0') {
            spelling.ShortForm = std::string{'-', option.ShortName};
        }
        spelling.LongForm = std::string(option.LongName);
        spelling.TakesValue = !option.ValueName.empty();
        if (option.Kind == OptionKind::Modifier) {
            for (std::string_view name : NamesOf(option.LongName)) {
                spelling.Names.emplace_back(name);
            }
        } else if (option.Kind == OptionKind::Format) {
            spelling.Names.assign(FormatNames.begin(), FormatNames.end());
        }
        spellings.push_back(std::move(spelling));
    }
    return spellings;
}

ParseResult ParseCommandLine(std::span<const std::string_view> arguments) {
    Options options;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            if (!options.TypeName.empty()) {
                return Fail("unexpected argument " + Quoted(argument) + ": only one TYPE is accepted (" +
                            AcceptedTypes() + ")");
            }
            for (const EncounterTypeEntry& type : EncounterTypes) {
                if (TypeName(type.Caption) == argument) {
                    options.Type = &type;
                    options.TypeName = std::string(argument);
                }
            }
            if (options.TypeName.empty()) {
                return Fail("unknown TYPE " + Quoted(argument) + ": accepted are " + AcceptedTypes());
            }
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }

        // --name, --name=value, -x, -xvalue
        const OptionEntry* option = nullptr;
        std::string_view spelled = argument;
        std::optional<std::string_view> attached;
        if (argument.starts_with("--")) {
            const std::size_t equals = argument.find('=');
            spelled = argument.substr(0, equals);
            if (equals != std::string_view::npos) {
                attached = argument.substr(equals + 1);
            }
            option = FindLong(spelled);
        } else {
            spelled = argument.substr(0, 2);
            if (argument.size() > 2) {
                attached = argument.substr(2);
            }
            option = FindShort(argument[1]);
        }
        if (option == nullptr) {
            return Fail("unknown option " + Quoted(spelled) + ": accepted are " + AcceptedOptions());
        }

        std::string_view value;
        if (option->ValueName.empty()) {
            if (attached) {
                return Fail("option " + Quoted(spelled) + " takes no value, but was given " +
                            Quoted(*attached));
            }
        } else if (attached) {
            value = *attached;
        } else if (i + 1 < arguments.size()) {
            value = arguments[++i];
        } else {
            return Fail("option " + Quoted(spelled) + " needs a value " + std::string(option->ValueName) +
                        ": accepted are " + AcceptedValues(*option));
        }

        if (std::string error = Apply(options, *option, value); !error.empty()) {
            return Fail(std::move(error));
        }
        if (options.Requested != Action::Run) {
            return {std::move(options), {}};
        }
    }
    if (options.TypeName.empty()) {
        return Fail("missing TYPE: accepted are " + AcceptedTypes());
    }
    return {std::move(options), {}};
}

namespace {

// Appends "  -x, --long VALUE   " padded to the description column, then the words, wrapped.
void AppendOption(std::string& text, const OptionEntry& option, const std::vector<std::string_view>& words) {
    constexpr std::size_t DescriptionColumn = 24;
    constexpr std::size_t Width = 80;
    std::string head =
        option.ShortName != '\0' ? std::string("  -") + option.ShortName + ", " : std::string(6, ' ');
    head += option.LongName;
    if (!option.ValueName.empty()) {
        head += ' ';
        head += option.ValueName;
    }
    head.resize(std::max(head.size() + 2, DescriptionColumn), ' ');
    std::size_t column = head.size();
    text += head;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string word = std::string(words[i]) + (i + 1 < words.size() ? "," : "");
        if (column > DescriptionColumn && column + 1 + word.size() > Width) {
            text += "\n" + std::string(DescriptionColumn, ' ');
            column = DescriptionColumn;
        } else if (column > DescriptionColumn) {
            text += ' ';
            ++column;
        }
        text += word;
        column += word.size();
    }
    text += '\n';
}

} // namespace

std::string AcceptedModifiers(const EncounterTypeEntry& type, bool shortForm) {
    std::string text;
    for (const OptionEntry& option : OptionTable) {
        if (option.Kind != OptionKind::Modifier) {
            continue;
        }
        std::vector<std::string_view> names;
        std::size_t groupSize = 0;
        for (const NamedBox& entry : Names()) {
            if (OptionOf(entry.Modifier) != option.LongName) {
                continue;
            }
            ++groupSize;
            if (type.Boxes.Contains(entry.Modifier)) {
                names.push_back(entry.Name);
            }
        }
        if (names.empty()) {
            continue;
        }
        text += text.empty() ? "" : shortForm ? "  " : "; ";
        text += shortForm ? std::string("-") + option.ShortName : std::string(option.LongName);
        text += " ";
        text += shortForm && names.size() == groupSize ? std::string("any") : ListOf(names, ",", ",");
    }
    return text.empty() ? "no modifiers" : text;
}

std::string RefusedTicks(const Options& options) {
    for (const RequestedBox& requested : options.Boxes) {
        if (!options.Type->Boxes.Contains(requested.Modifier)) {
            return requested.Option + " " + requested.Name + " does not apply to " + options.TypeName + ": " +
                   options.TypeName + " accepts " + AcceptedModifiers(*options.Type, false);
        }
    }
    return {};
}

std::string HelpText() {
    std::string text = "Usage: " + std::string(ProgramName) + " [OPTIONS] TYPE\n" + "       " +
                       std::string(ProgramName) + " journal [OPTIONS] | journal import FILE\n" +
                       "\n"
                       "Rolls encounters with the window's own rules and dice and writes their text to\n"
                       "standard output, one after another, separated by an empty line.\n"
                       "\n"
                       "Types:\n";
    for (const EncounterTypeEntry& type : EncounterTypes) {
        std::string name(type.Name);
        name.resize(12, ' ');
        text += "  " + name + std::string(type.Description) + "\n";
    }
    text += "\n"
            "Modifiers:\n"
            "  Each name ticks the window's box of that caption in that group. An option\n"
            "  may be given more than once and may take a comma-separated list.\n";
    for (const OptionEntry& option : OptionTable) {
        if (option.Kind == OptionKind::Modifier) {
            AppendOption(text, option, NamesOf(option.LongName));
        }
    }
    text += "\nA type takes only the modifiers the window enables for it:\n";
    for (const EncounterTypeEntry& type : EncounterTypes) {
        std::string name = TypeName(type.Caption);
        name.resize(12, ' ');
        text += "  " + name + AcceptedModifiers(type, true) + "\n";
    }
    text += "\nOther options:\n";
    const std::array<std::string_view, 7> otherDescriptions{
        "roll N encounters (default 1)",
        "seed of the first encounter, 0 to 2^64 - 1",
        "write \"seed: N\" to standard error",
        "end lines with CR LF, as a saved encounter file does",
        "text (default), json or markdown; see Formats",
        "show this help and exit",
        "show the version and exit",
    };
    std::size_t described = 0;
    for (const OptionEntry& option : OptionTable) {
        if (option.Kind != OptionKind::Modifier) {
            AppendOption(text, option, {otherDescriptions[described++]});
        }
    }
    text += "\n"
            "Formats:\n"
            "  text      the encounters as the window shows them, separated by an empty line\n"
            "  json      JSON Lines: one object for each encounter, one to a line, with its\n"
            "            seed (as a string), type, modifiers, its text as the text format\n"
            "            writes it, and its parts: encounter, quantity, reaction, remarks,\n"
            "            rumor, or the animal tables row by row\n"
            "  markdown  paragraphs, and a pipe table under a heading for each animal table;\n"
            "            encounters are separated by a horizontal rule\n"
            "\n"
            "Seeds:\n"
            "  Encounter k of a run (k = 0, 1, 2, ...) is rolled with seed N + k, modulo\n"
            "  2^64, exactly as the window rolls it after New Encounter with that seed, so\n"
            "  any encounter can be replayed alone: the third encounter of\n"
            "  \"--seed 100 --count 5\" is the one of \"--seed 102\". Without --seed the seed\n"
            "  is drawn from the clock; --show-seed tells it.\n"
            "\n"
            "Journal:\n"
            "  journal [--format F] [--crlf] [--type TYPE] [--since YYYY-MM-DD] [--last N]\n"
            "            prints the window's journal of shown encounters, oldest first, each\n"
            "            with its current text (whatever was typed over it included);\n"
            "            --since keeps those from that local date on, --last the newest N\n"
            "  journal import FILE\n"
            "            adds the entries of a journal file (JSON Lines, from the web edition\n"
            "            or another machine) whose ids the journal does not hold yet\n"
            "  The journal is $XDG_STATE_HOME/quorvane-mirabolt/journal.jsonl, or\n"
            "  ~/.local/state/quorvane-mirabolt/journal.jsonl without XDG_STATE_HOME. This\n"
            "  program reads it and imports into it, but does not add its own rolls.\n"
            "\n"
            "Exit status:\n"
            "  0 on success, 2 for a wrong command line (with a one-line message on\n"
            "  standard error), 1 if the output cannot be written. A reader that stops\n"
            "  reading, such as head, ends the output quietly with status 0.\n"
            "\n"
            "Examples:\n"
            "  " +
            std::string(ProgramName) +
            " rumor\n"
            "  " +
            std::string(ProgramName) +
            " --skill admin-1 --terms navy,scouts patron-one\n"
            "  " +
            std::string(ProgramName) + " -T beach,swamp -w size-9+ --count 3 --seed 42 animal\n";
    return text;
}

std::string VersionLine() {
    return std::string(ProgramName) + " " + MIRABOLT_VERSION_MAJOR + "\n";
}

} // namespace mirabolt::cli
