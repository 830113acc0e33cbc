#include "cli/CommandLine.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <limits>

namespace mirabolt::cli {
namespace {

using enum Box;

// The command-line name of each box, in the window's order; the option that takes it is the one of
// the box's group.
struct BoxName {
    std::string_view name;
    Box box;
};

constexpr std::array<BoxName, BoxCount> Names{{
    {"army", Army},
    {"marine", Marine},
    {"merchant", Merchant},
    {"naval", Naval},
    {"noble", Noble},
    {"admin-1", Admin1},
    {"streetwise-1", Streetwise1},
    {"army", TermsArmy},
    {"marines", TermsMarines},
    {"navy", TermsNavy},
    {"scouts", TermsScouts},
    {"size-9+", Size9Plus},
    {"size-4-5", Size4Or5},
    {"size-3-", Size3Minus},
    {"atmosphere-8+", Atmosphere8Plus},
    {"atmosphere-5-", Atmosphere5Minus},
    {"population-9+", Population9Plus},
    {"beach", Beach},
    {"broken", Broken},
    {"bottom", Bottom},
    {"cave", Cave},
    {"chasm", Chasm},
    {"clear", Clear},
    {"crater", Crater},
    {"depths", Depths},
    {"desert", Desert},
    {"forest", Forest},
    {"jungle", Jungle},
    {"marsh", Marsh},
    {"mountain", Mountain},
    {"prairie", Prairie},
    {"river", River},
    {"rough", Rough},
    {"ruins", Ruins},
    {"sargasso", Sargasso},
    {"sea-cave", SeaCave},
    {"shallows", Shallows},
    {"surface", Surface},
    {"swamp", Swamp},
}};

// "--terrain all" ticks every terrain box.
constexpr std::string_view AllTerrains = "all";

enum class Kind { Modifier, Count, Seed, ShowSeed, Crlf, Help, Version };

struct OptionEntry {
    char shortName; // '\0': long form only
    std::string_view longName;
    Kind kind;
    std::string_view valueName;      // empty: a flag
    std::optional<Group> group = {}; // the boxes a modifier option ticks
};

constexpr std::array<OptionEntry, 11> OptionTable{{
    {'c', "--character", Kind::Modifier, "NAME", Group::Characters},
    {'s', "--skill", Kind::Modifier, "NAME", Group::Skills},
    {'t', "--terms", Kind::Modifier, "NAME", Group::Terms},
    {'w', "--world", Kind::Modifier, "NAME", Group::Uwp},
    {'T', "--terrain", Kind::Modifier, "NAME", Group::Terrain},
    {'n', "--count", Kind::Count, "N"},
    {'\0', "--seed", Kind::Seed, "N"},
    {'\0', "--show-seed", Kind::ShowSeed, ""},
    {'\0', "--crlf", Kind::Crlf, ""},
    {'h', "--help", Kind::Help, ""},
    {'\0', "--version", Kind::Version, ""},
}};

// The long option that ticks this box.
std::string_view OptionOf(Box box) {
    for (const OptionEntry& option : OptionTable) {
        if (option.group == GroupOf(box)) {
            return option.longName;
        }
    }
    return {};
}

constexpr std::uint64_t MaxNumber = std::numeric_limits<std::uint64_t>::max();

std::string Quoted(std::string_view word) {
    std::string quoted;
    quoted.reserve(word.size() + 2);
    quoted += '\'';
    quoted += word;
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

std::vector<std::string> TypeNames() {
    std::vector<std::string> names;
    names.reserve(EncounterTypes.size());
    for (const EncounterTypeEntry& type : EncounterTypes) {
        names.push_back(TypeName(type.Caption));
    }
    return names;
}

std::string AcceptedTypes() {
    const std::vector<std::string> names = TypeNames();
    return ListOf(std::vector<std::string_view>(names.begin(), names.end()), ", ", " or ");
}

std::vector<std::string_view> NamesOf(std::string_view option) {
    std::vector<std::string_view> names;
    for (const BoxName& entry : Names) {
        if (OptionOf(entry.box) == option) {
            names.push_back(entry.name);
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
        spellings.push_back(option.shortName != '\0'
                                ? std::string{'-', option.shortName} + "/" + std::string(option.longName)
                                : std::string(option.longName));
    }
    return ListOf(std::vector<std::string_view>(spellings.begin(), spellings.end()));
}

std::string NumberRange(Kind kind) {
    return std::string(kind == Kind::Count ? "1" : "0") + " to " + std::to_string(MaxNumber);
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
        for (const BoxName& entry : Names) {
            if (OptionOf(entry.box) == option &&
                (entry.name == name || (option == "--terrain" && name == AllTerrains))) {
                options.boxes.push_back({entry.box, std::string(option), std::string(name)});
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

std::string ParseNumber(std::string_view option, Kind kind, std::string_view text, std::uint64_t& number) {
    const bool digitsOnly = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
    if (!digitsOnly) {
        return std::string(option) + " " + Quoted(text) + " is not a whole number: accepted are " +
               NumberRange(kind);
    }
    const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
    if (result.ec == std::errc::result_out_of_range || (kind == Kind::Count && number == 0)) {
        return std::string(option) + " " + Quoted(text) + " is out of range: accepted are " +
               NumberRange(kind);
    }
    return {};
}

std::string Apply(Options& options, const OptionEntry& option, std::string_view value) {
    switch (option.kind) {
    case Kind::Modifier:
        return AddBoxes(options, option.longName, value);
    case Kind::Count:
        return ParseNumber(option.longName, option.kind, value, options.count);
    case Kind::Seed: {
        std::uint64_t seed = 0;
        std::string error = ParseNumber(option.longName, option.kind, value, seed);
        options.seed = seed;
        return error;
    }
    case Kind::ShowSeed:
        options.showSeed = true;
        return {};
    case Kind::Crlf:
        options.crlf = true;
        return {};
    case Kind::Help:
        options.action = Action::Help;
        return {};
    case Kind::Version:
        options.action = Action::Version;
        return {};
    }
    return {};
}

const OptionEntry* FindLong(std::string_view name) {
    for (const OptionEntry& option : OptionTable) {
        if (option.longName == name) {
            return &option;
        }
    }
    return nullptr;
}

const OptionEntry* FindShort(char name) {
    for (const OptionEntry& option : OptionTable) {
        if (option.shortName != '\0' && option.shortName == name) {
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
    std::string name;
    for (char c : caption) {
        name += c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return name;
}

ParseResult ParseCommandLine(std::span<const std::string_view> arguments) {
    Options options;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            if (!options.typeName.empty()) {
                return Fail("unexpected argument " + Quoted(argument) + ": only one TYPE is accepted (" +
                            AcceptedTypes() + ")");
            }
            for (const EncounterTypeEntry& type : EncounterTypes) {
                if (TypeName(type.Caption) == argument) {
                    options.type = &type;
                    options.typeName = std::string(argument);
                }
            }
            if (options.typeName.empty()) {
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
        if (option->valueName.empty()) {
            if (attached) {
                return Fail("option " + Quoted(spelled) + " takes no value, but was given " +
                            Quoted(*attached));
            }
        } else if (attached) {
            value = *attached;
        } else if (i + 1 < arguments.size()) {
            value = arguments[++i];
        } else {
            const std::string accepted = option->kind == Kind::Modifier
                                             ? ListOf(NamesOf(option->longName), ", ", " or ")
                                             : NumberRange(option->kind);
            return Fail("option " + Quoted(spelled) + " needs a value " + std::string(option->valueName) +
                        ": accepted are " + accepted);
        }

        if (std::string error = Apply(options, *option, value); !error.empty()) {
            return Fail(std::move(error));
        }
        if (options.action != Action::Run) {
            return {std::move(options), {}};
        }
    }
    if (options.typeName.empty()) {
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
        option.shortName != '\0' ? std::string("  -") + option.shortName + ", " : std::string(6, ' ');
    head += option.longName;
    if (!option.valueName.empty()) {
        head += ' ';
        head += option.valueName;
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
        if (option.kind != Kind::Modifier) {
            continue;
        }
        std::vector<std::string_view> names;
        std::size_t groupSize = 0;
        for (const BoxName& entry : Names) {
            if (OptionOf(entry.box) != option.longName) {
                continue;
            }
            ++groupSize;
            if (type.Boxes.Contains(entry.box)) {
                names.push_back(entry.name);
            }
        }
        if (names.empty()) {
            continue;
        }
        text += text.empty() ? "" : shortForm ? "  " : "; ";
        text += shortForm ? std::string("-") + option.shortName : std::string(option.longName);
        text += " ";
        text += shortForm && names.size() == groupSize ? std::string("any") : ListOf(names, ",", ",");
    }
    return text.empty() ? "no modifiers" : text;
}

std::string RefusedTicks(const Options& options) {
    for (const RequestedBox& requested : options.boxes) {
        if (!options.type->Boxes.Contains(requested.box)) {
            return requested.option + " " + requested.name + " does not apply to " + options.typeName + ": " +
                   options.typeName + " accepts " + AcceptedModifiers(*options.type, false);
        }
    }
    return {};
}

std::string HelpText() {
    std::string text = "Usage: " + std::string(ProgramName) +
                       " [OPTIONS] TYPE\n"
                       "\n"
                       "Rolls encounters with the window's own rules and dice and writes their text to\n"
                       "standard output, one after another, separated by an empty line.\n"
                       "\n"
                       "Types:\n"
                       "  patron-one  a patron from the first patron table, with a reaction\n"
                       "  patron-two  a patron from the second patron table, with a reaction\n"
                       "  random      a chance meeting with a group of people\n"
                       "  rumor       a rumour\n"
                       "  animal      one animal table for each terrain given with --terrain\n"
                       "\n"
                       "Modifiers:\n"
                       "  Each name ticks the window's box of that caption in that group. An option\n"
                       "  may be given more than once and may take a comma-separated list.\n";
    for (const OptionEntry& option : OptionTable) {
        if (option.kind == Kind::Modifier) {
            AppendOption(text, option, NamesOf(option.longName));
        }
    }
    text += "\nA type takes only the modifiers the window enables for it:\n";
    for (const EncounterTypeEntry& type : EncounterTypes) {
        std::string name = TypeName(type.Caption);
        name.resize(12, ' ');
        text += "  " + name + AcceptedModifiers(type, true) + "\n";
    }
    text += "\nOther options:\n";
    const std::array<std::string_view, 6> otherDescriptions{
        "roll N encounters (default 1)",
        "seed of the first encounter, 0 to 2^64 - 1",
        "write \"seed: N\" to standard error",
        "end lines with CR LF, as a saved encounter file does",
        "show this help and exit",
        "show the version and exit",
    };
    std::size_t described = 0;
    for (const OptionEntry& option : OptionTable) {
        if (option.kind != Kind::Modifier) {
            AppendOption(text, option, {otherDescriptions[described++]});
        }
    }
    text += "\n"
            "Seeds:\n"
            "  Encounter k of a run (k = 0, 1, 2, ...) is rolled with seed N + k, modulo\n"
            "  2^64, exactly as the window rolls it after New Encounter with that seed, so\n"
            "  any encounter can be replayed alone: the third encounter of\n"
            "  \"--seed 100 --count 5\" is the one of \"--seed 102\". Without --seed the seed\n"
            "  is drawn from the clock; --show-seed tells it.\n"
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
