/*
 * Turns the program's arguments into Options, JournalOptions or a one-line refusal, and builds the
 * help text and completion data from the same declarations. Declarations declares every option on
 * a CLI11 App, with a journal subcommand and an import subcommand under it. Each value option's
 * check runs as its word is read and throws a Refusal. Parse catches that alongside CLI11's own
 * exceptions, then checks the leftover words, the TYPE and the journal and import shape in a fixed
 * order. Every public function builds a fresh Declarations, because the option callbacks write
 * into that object's members.
 */
#include "cli/CommandLine.h"

#include "journal/JournalEntries.h"
#include "version/Version.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <ctime>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>

namespace mirabolt::cli {
namespace {

// The options that tick boxes: one for each group of the box table, spelled with the group's name;
// the short letter is the command line's own.
struct ModifierOption {
    Group BoxGroup;
    char ShortName;
};
// This order is the order in which the modifier options are declared, and so the order of the
// help's Modifiers section and of AcceptedModifiers.
constexpr std::array<ModifierOption, GroupCount> ModifierOptions{{
    {Group::Characters, 'c'},
    {Group::Skills, 's'},
    {Group::Terms, 't'},
    {Group::Uwp, 'w'},
    {Group::Terrain, 'T'},
}};

// The long option is spelled with the group's name, so renaming a group renames its option.
std::string LongName(Group group) {
    return "--" + std::string(GroupName(group));
}

// "--terrain all" ticks every terrain box.
constexpr std::string_view AllTerrains = "all";

// Only reported in range messages; the parse into a uint64_t is what actually refuses anything
// larger.
constexpr std::uint64_t MaxNumber = std::numeric_limits<std::uint64_t>::max();

// The help's sections, which the options are declared into.
constexpr const char* ModifiersSection = "Modifiers";
constexpr const char* OtherSection = "Other options";

// A word as typed, in quotes. Control characters are written as escapes (\n, \t, \r, \xHH), and so
// is the backslash, so that a message stays one line and cannot drive the terminal, whatever the
// arguments hold.
std::string Quoted(std::string_view word) {
    std::string quoted;
    quoted.reserve(word.size() + 2);
    quoted += '\'';
    for (const char c : word) {
        // Cast to unsigned so that bytes of 0x80 and above compare as 128 to 255 and pass through
        // unchanged, instead of being read as negative.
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
            // High nibble, then low nibble: byte 0x01 becomes "\x01".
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
template <typename Words>
std::string ListOf(const Words& words, std::string_view separator = ", ", std::string_view last = ", ") {
    std::string text;
    std::size_t i = 0;
    for (const auto& word : words) {
        if (i > 0) {
            // With last " or " and the words a, b, c, the second word gets ", " and the third " or
            // ", giving "a, b or c"; a single word gets no separator.
            text += i + 1 == std::size(words) ? last : separator;
        }
        text += word;
        ++i;
    }
    return text;
}

std::string OrList(const std::vector<std::string>& words) {
    return ListOf(words, ", ", " or ");
}

// The names a modifier option takes: its group's boxes in the window's order, and "all" for the
// terrains.
std::vector<std::string> NamesOf(Group group) {
    // Check numbers run from 1 to BoxCount, so the names come in the window's box order, with
    // "all" appended last for the terrains.
    std::vector<std::string> names;
    for (int number = 1; number <= BoxCount; ++number) {
        const Box box = BoxFromCheckNumber(number);
        if (GroupOf(box) == group) {
            names.emplace_back(BoxName(box));
        }
    }
    if (group == Group::Terrain) {
        names.emplace_back(AllTerrains);
    }
    return names;
}

std::vector<std::string> FormatList() {
    // Copied into strings for OrList; FormatNamed relies on a name's position in FormatNames being
    // its Format value.
    return {FormatNames.begin(), FormatNames.end()};
}

// A refusal of a word, thrown by an option's check while CLI11 reads the arguments. It is no
// CLI::Error, so CLI11 lets it through untouched, and reading stops at the word.
class Refusal : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// With least 1, this gives "1 to 18446744073709551615".
std::string NumberRange(std::uint64_t least) {
    return std::to_string(least) + " to " + std::to_string(MaxNumber);
}

// Digits only, from least to 2^64 - 1: no sign, no blank, no other base.
std::uint64_t WholeNumber(const std::string& option, std::string_view text, std::uint64_t least) {
    // from_chars stops at the first non-digit and would read "5x" as 5, so the whole word is
    // checked first; the unsigned char cast keeps isdigit defined for bytes above 0x7F.
    const bool digitsOnly = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
    if (!digitsOnly) {
        throw Refusal(option + " " + Quoted(text) + " is not a whole number: accepted are " +
                      NumberRange(least));
    }
    std::uint64_t number = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
    // "0" for --count, whose least is 1, lands here, as does "18446744073709551616", which
    // overflows.
    if (result.ec == std::errc::result_out_of_range || number < least) {
        throw Refusal(option + " " + Quoted(text) + " is out of range: accepted are " + NumberRange(least));
    }
    return number;
}

Format FormatNamed(const std::string& option, std::string_view value) {
    const auto found = std::find(FormatNames.begin(), FormatNames.end(), value);
    if (found == FormatNames.end()) {
        throw Refusal("unknown " + option + " " + Quoted(value) + ": accepted are " + OrList(FormatList()));
    }
    // Assumes the names in FormatNames are in the enum's order.
    return static_cast<Format>(found - FormatNames.begin());
}

// Local midnight of a YYYY-MM-DD date, as a UTC time in the journal's format.
std::optional<std::string> SinceTime(std::string_view date) {
    int year = 0, month = 0, day = 0;
    // Each from_chars must consume exactly its own field, so "2026-1a-05" fails on the month; the
    // day test here is only 1 to 31.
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
    // -1 lets mktime decide whether daylight saving time applies on that date.
    local.tm_isdst = -1;
    const std::time_t moment = std::mktime(&local);
    // mktime normalises a day past the month's end, for example 30 February into March, which
    // changes tm_mday, so that date is refused.
    if (moment == -1 || local.tm_mday != day) {
        return std::nullopt; // 2026-02-30 and the like
    }
    return journal::JournalTime(std::chrono::system_clock::from_time_t(moment));
}

std::string AcceptedTypes() {
    return OrList(TypeNames());
}

// The long spelling of an option as declared ("-n,--count" -> "--count").
std::string LongOf(const std::string& spelling) {
    // Without a comma rfind returns npos, and npos + 1 wraps to 0, so "--seed" is returned whole.
    return spelling.substr(spelling.rfind(',') + 1);
}

// The command line as CLI11 reads it: every option declared once, with its spellings, value name,
// description, help section and check; what it reads lands in Parsed and Journal.
class Declarations {
  public:
    Declarations();
    Declarations(const Declarations&) = delete;
    Declarations& operator=(const Declarations&) = delete;

    ParseResult Parse(std::span<const std::string_view> arguments);

    // Its options' callbacks write into m_parsed and m_journal, and Parse moves m_parsed out, so
    // each Declarations serves one Parse.
    CLI::App App{"Rolls encounters with the window's own rules and dice and writes their text to\n"
                 "standard output, one after another, separated by an empty line.",
                 std::string(ProgramName)};
    // Set by the constructor; the subcommand objects belong to App.
    CLI::App* Journal = nullptr;
    CLI::App* Import = nullptr;

    // What a message says an option's value may be, and the names it takes (for completion).
    struct Accepted {
        std::string Values;
        std::vector<std::string> Names;
    };
    // Searched linearly by AcceptedOf; it holds one entry for each AddValue call, including the
    // options of the journal.
    std::vector<std::pair<const CLI::Option*, Accepted>> Values;

    const Accepted* AcceptedOf(const CLI::Option* option) const {
        for (const auto& [declared, accepted] : Values) {
            if (declared == option) {
                return &accepted;
            }
        }
        return nullptr;
    }

  private:
    // An option whose value is checked (and stored) by check, which throws a Refusal.
    CLI::Option*
    AddValue(CLI::App& app, const std::string& spelling, const std::string& valueName,
             std::string description, Accepted accepted,
             const std::function<void(const std::string& option, const std::string& value)>& check) {
        // Messages name the option by its long spelling, e.g. "-n,--count" is reported as
        // "--count".
        const std::string option = LongOf(spelling);
        CLI::Option* added = app.add_option_function<std::string>(
            spelling, [option, check](const std::string& value) { check(option, value); },
            std::move(description));
        // trigger_on_parse runs the check as each occurrence is read, so "-T beach -T swamp" ticks
        // both, and a Refusal stops the reading at the word that caused it.
        added->type_name(valueName)->trigger_on_parse();
        Values.emplace_back(added, std::move(accepted));
        return added;
    }
    CLI::Option* AddNumber(CLI::App& app, const std::string& spelling, std::uint64_t least,
                           std::string description, const std::function<void(std::uint64_t)>& store) {
        // Numbers carry the value name "N" and have no names to complete.
        return AddValue(app, spelling, "N", std::move(description), {NumberRange(least), {}},
                        [least, store](const std::string& option, const std::string& value) {
                            store(WholeNumber(option, value, least));
                        });
    }
    void AddBoxes(Group group, const std::string& option, std::string_view value);
    void EmptyValues(std::vector<std::string>& words) const;

    Options m_parsed;
    JournalOptions m_journal;
    CLI::Option* Type = nullptr; // every word that is not an option: the TYPE, once
    std::vector<std::string> m_words;
    std::string m_importFile;
};

Declarations::Declarations() {
    // Called without arguments, this removes CLI11's own help flag.
    App.set_help_flag(); // -h/--help is declared below, where the help lists it, and wins where it stands
    // Flags refuse a written value such as "--crlf=true".
    App.option_defaults()->disable_flag_override();

    for (const ModifierOption& modifier : ModifierOptions) {
        const Group group = modifier.BoxGroup;
        const std::vector<std::string> names = NamesOf(group);
        // 'T' with the terrain group gives the spelling "-T," followed by the long name; the
        // description lists every name the option accepts.
        AddValue(App, std::string{'-', modifier.ShortName} + "," + LongName(group), "NAME", ListOf(names),
                 {OrList(names), names},
                 [this, group](const std::string& option, const std::string& value) {
                     AddBoxes(group, option, value);
                 })
            ->group(ModifiersSection);
    }
    // least is 1, so "--count 0" is refused; --seed below accepts 0.
    AddNumber(App, "-n,--count", 1, "roll N encounters (default 1)", [this](std::uint64_t n) {
        m_parsed.Count = n;
    })->group(OtherSection);
    AddNumber(App, "--seed", 0, "seed of the first encounter, 0 to 2^64 - 1", [this](std::uint64_t n) {
        m_parsed.Seed = n;
    })->group(OtherSection);
    App.add_flag("--show-seed", m_parsed.ShowSeed, "write \"seed: N\" to standard error")
        ->group(OtherSection);
    App.add_flag("--crlf", m_parsed.Crlf, "end lines with CR LF, as a saved encounter file does")
        ->group(OtherSection);
    AddValue(App, "--format", "FORMAT", "text (default), json or markdown; see Formats",
             {OrList(FormatList()), FormatList()},
             [this](const std::string& option, const std::string& value) {
                 m_parsed.Output = FormatNamed(option, value);
             })
        ->group(OtherSection);
    // Throwing from the callback ends parsing at once, so Parse reports Help, as long as no
    // Refusal or CLI11 error was thrown before it.
    App.add_flag_callback(
           "-h,--help", [] { throw CLI::CallForHelp(); }, "show this help and exit")
        ->trigger_on_parse()
        ->group(OtherSection);
    App.add_flag_callback(
           "--version", [] { throw CLI::CallForVersion(); }, "show the version and exit")
        ->trigger_on_parse()
        ->group(OtherSection);
    // Collects every word that is not an option; Parse later requires exactly one of them and
    // looks it up in EncounterTypes.
    Type = App.add_option("TYPE", m_words, "the kind of encounter");

    Journal =
        App.add_subcommand("journal", "prints the window's journal of shown encounters, oldest first, each\n"
                                      "with its current text (whatever was typed over it included);\n"
                                      "--since keeps those from that local date on, --last the newest N");
    Journal->set_help_flag();
    Journal->footer("The journal is $XDG_STATE_HOME/quorvane-mirabolt/journal.jsonl, or\n"
                    "~/.local/state/quorvane-mirabolt/journal.jsonl without XDG_STATE_HOME. This\n"
                    "program reads it and imports into it, but does not add its own rolls.");
    // The description is empty because HelpLayout writes the journal's synopsis itself.
    AddValue(*Journal, "-f,--format", "F", "", {OrList(FormatList()), FormatList()},
             [this](const std::string& option, const std::string& value) {
                 m_journal.Output = FormatNamed(option, value);
             });
    Journal->add_flag("--crlf", m_journal.Crlf);
    AddValue(*Journal, "-t,--type", "TYPE", "", {AcceptedTypes(), TypeNames()},
             [this](const std::string& option, const std::string& value) {
                 const std::vector<std::string> names = TypeNames();
                 if (std::find(names.begin(), names.end(), value) == names.end()) {
                     throw Refusal("unknown " + option + " " + Quoted(value) + ": accepted are " +
                                   AcceptedTypes());
                 }
                 m_journal.Type = value;
             });
    AddValue(*Journal, "--since", "YYYY-MM-DD", "", {"a date as YYYY-MM-DD", {}},
             [this](const std::string& option, const std::string& value) {
                 // Since is left empty when the date is invalid, and the Refusal stops the
                 // reading.
                 m_journal.Since = SinceTime(value);
                 if (!m_journal.Since) {
                     throw Refusal(option + " " + Quoted(value) + " is not a date: accepted is YYYY-MM-DD");
                 }
             });
    // least is 0, so "--last 0" is accepted.
    AddNumber(*Journal, "-n,--last", 0, "", [this](std::uint64_t n) { m_journal.Last = n; });

    Import = Journal->add_subcommand("import",
                                     "adds the entries of a journal file (JSON Lines, from the web edition\n"
                                     "or another machine) whose ids the journal does not hold yet");
    Import->set_help_flag();
    // A missing FILE throws CLI::RequiredError, which Parse turns into "import takes one FILE".
    Import->add_option("FILE", m_importFile)->required();
}

// Ticks the boxes of one comma-separated list.
void Declarations::AddBoxes(Group group, const std::string& option, std::string_view value) {
    const std::vector<std::string> accepted = NamesOf(group);
    std::string_view list = value;
    while (true) {
        // "beach,swamp" yields beach, then swamp; in "beach," and ",beach" one of the pieces is
        // empty and is refused.
        const std::size_t comma = list.find(',');
        const std::string_view name = list.substr(0, comma);
        if (name.empty()) {
            throw Refusal("empty name in " + option + " " + Quoted(value) + ": accepted are " +
                          OrList(accepted));
        }
        bool known = false;
        for (int number = 1; number <= BoxCount; ++number) {
            const Box box = BoxFromCheckNumber(number);
            // "all" matches every terrain box, so one word records all of them; a name given twice
            // is recorded twice.
            if (GroupOf(box) == group &&
                (BoxName(box) == name || (group == Group::Terrain && name == AllTerrains))) {
                // The option and the name are kept as typed, for RefusedTicks to quote back.
                m_parsed.Boxes.push_back({box, option, std::string(name)});
                known = true;
            }
        }
        if (!known) {
            throw Refusal("unknown " + option + " name " + Quoted(name) + ": accepted are " +
                          OrList(accepted));
        }
        if (comma == std::string_view::npos) {
            return;
        }
        list.remove_prefix(comma + 1);
    }
}

bool TakesValue(const CLI::Option& option) {
    // Flags expect at most 0 items, so this separates flags from value options.
    return option.get_items_expected_max() != 0;
}

// The option as written in a word: "--name" of "--name=value", "-x" of "-xvalue".
std::string_view Spelled(std::string_view word) {
    // "--seed=5" gives "--seed" and "-n5" gives "-n"; a long option written without '=' is
    // returned whole.
    return word.starts_with("--") ? word.substr(0, word.find('=')) : word.substr(0, 2);
}

std::string SpellingsOf(const CLI::App& app) {
    std::vector<std::string> spellings;
    for (const CLI::Option* option : app.get_options()) {
        if (option->nonpositional()) {
            // Prints "-n/--count" when there is a short name, otherwise only the long one.
            const std::string longForm = "--" + option->get_lnames().front();
            spellings.push_back(option->get_snames().empty()
                                    ? longForm
                                    : "-" + option->get_snames().front() + "/" + longForm);
        }
    }
    return ListOf(spellings);
}

// CLI11 reads "--name=" as "--name" and takes the next word as its value; here it gives the option
// the empty value written, which its check then refuses, and a flag refuses it at once.
void Declarations::EmptyValues(std::vector<std::string>& words) const {
    // words is reversed, so walking down from the end visits the arguments in the order they were
    // typed, and a "--" stops the walk before the words that follow it.
    for (std::size_t i = words.size(); i-- > 0;) {
        const std::string& word = words[i];
        if (word == "--") {
            return; // what follows are not options
        }
        // Only words of the form "--name=" qualify: at least four characters, and the only '=' is
        // the last character; "--a=b=" is skipped.
        if (word.size() < 4 || !word.starts_with("--") || !word.ends_with("=") ||
            word.find('=') + 1 != word.size()) {
            continue;
        }
        const std::string name = word.substr(0, word.size() - 1);
        const CLI::Option* option = App.get_option_no_throw(name);
        if (option == nullptr && Journal != nullptr) {
            option = Journal->get_option_no_throw(name);
        }
        // A flag written as "--crlf=" is refused here, before CLI11 reads anything.
        if (option != nullptr && !TakesValue(*option)) {
            throw Refusal("option " + Quoted(name) + " takes no value, but was given ''");
        }
        if (option != nullptr) {
            // Arguments "--seed=" and "rumor" are stored as "rumor", "--seed=" and become "rumor",
            // "", "--seed"; read from the back, that is "--seed", "", "rumor", and WholeNumber
            // then refuses "".
            words[i] = name;
            words.insert(words.begin() + static_cast<std::ptrdiff_t>(i), std::string());
        }
    }
}

ParseResult Declarations::Parse(std::span<const std::string_view> arguments) {
    // CLI11 reads the words from the back of the vector; what it leaves there tells where it stopped.
    std::vector<std::string> words(arguments.rbegin(), arguments.rend());
    std::string refusal;
    Action action = Action::Run;
    try {
        EmptyValues(words);
        App.parse(words);
    } catch (const Refusal& refused) {
        refusal = refused.what();
    } catch (const CLI::CallForHelp&) {
        action = Action::Help;
    } catch (const CLI::CallForVersion&) {
        action = Action::Version;
    } catch (const CLI::ExtrasError&) {
        // Named below, from the words CLI11 did not know.
    } catch (const CLI::RequiredError&) {
        refusal = "import takes one FILE";
    } catch (const CLI::ParseError& error) {
        // The word CLI11 stopped at: an option without its value, or a flag given one.
        const std::string_view word = words.size() < arguments.size()
                                          ? arguments[arguments.size() - words.size() - 1]
                                          : std::string_view{};
        const std::string_view spelled = Spelled(word);
        // The option is looked up in the journal once the journal was read, since its options
        // share short letters with the top level.
        const CLI::App& app = Journal->parsed() > 0 ? *Journal : App;
        const CLI::Option* option = app.get_option_no_throw(std::string(spelled));
        if (option != nullptr && !TakesValue(*option)) {
            // Skips the spelling and its '=' to quote what was written after it; min keeps substr
            // in range when the word is only the spelling.
            refusal = "option " + Quoted(spelled) + " takes no value, but was given " +
                      Quoted(word.substr(std::min(word.size(), spelled.size() + 1)));
        } else if (const Accepted* accepted = option ? AcceptedOf(option) : nullptr) {
            refusal = "option " + Quoted(spelled) + " needs a value " + option->get_type_name() +
                      ": accepted are " + accepted->Values;
        } else {
            refusal = "cannot read " + Quoted(word) + ": " + Quoted(error.what());
        }
    }

    // Taken after the catch blocks, so it reflects how far the reading got even when it failed.
    const bool inJournal = Journal->parsed() > 0;
    // The words read so far that are no options, whether or not the reading got to the end.
    const std::vector<std::string>& typeWords = Type->results();
    // A word before the one the reading stopped at is named first: an option CLI11 did not know...
    std::vector<std::string> unknown = App.remaining(true);
    std::erase(unknown, "--"); // CLI11 keeps the end of the options among the words it did not know
    if (!unknown.empty()) {
        const CLI::App& app = inJournal ? *Journal : App;
        const std::string& word = unknown.front();
        // Any earlier refusal is replaced, because the first unknown word is what gets reported.
        refusal = (word.starts_with('-') ? "unknown option " + Quoted(Spelled(word))
                                         : "unexpected argument " + Quoted(word)) +
                  ": accepted are " + SpellingsOf(app) + (inJournal ? ", or import FILE" : "");
    } else if (inJournal && arguments.front() != "journal") {
        refusal = "'journal' must be the first word of the command line";
    } else if (!typeWords.empty() && inJournal) {
        // ...the words after the journal's are not its...
        refusal = "unexpected argument " + Quoted(typeWords.front()) +
                  ": the journal takes its options, or import FILE";
    } else if (!typeWords.empty()) {
        // ...then the TYPE.
        for (const EncounterTypeEntry& type : EncounterTypes) {
            // Runs the whole list; the Type pointer refers into EncounterTypes, which outlives the
            // result.
            if (type.Name == typeWords.front()) {
                m_parsed.Type = &type;
                m_parsed.TypeName = typeWords.front();
            }
        }
        if (m_parsed.Type == nullptr) {
            refusal = "unknown TYPE " + Quoted(typeWords.front()) + ": accepted are " + AcceptedTypes();
        } else if (typeWords.size() > 1) {
            refusal = "unexpected argument " + Quoted(typeWords[1]) + ": only one TYPE is accepted (" +
                      AcceptedTypes() + ")";
        }
    }
    // Compares the counts CLI11 keeps for the journal and for import; anything the journal read
    // beyond import's own count and one more is refused.
    if (refusal.empty() && Import->parsed() > 0 && Journal->count_all() > Import->count_all() + 1) {
        refusal = "import takes one FILE and no options";
    }

    if (!refusal.empty()) {
        // Every message gets the "journal: " prefix once the journal was read, including those
        // raised before it.
        return {std::nullopt, inJournal ? "journal: " + refusal : refusal, {}};
    }
    // Help and version are answered without a TYPE, but only when nothing was refused.
    if (action != Action::Run) {
        m_parsed.Requested = action;
        return {std::move(m_parsed), {}, {}};
    }
    if (inJournal) {
        if (Import->parsed() > 0) {
            m_journal.ImportFile = m_importFile;
        }
        m_parsed.Requested = Action::Journal;
        return {std::move(m_parsed), {}, std::move(m_journal)};
    }
    // Reached only for a plain run, so a command line with no words at all ends here.
    if (m_parsed.Type == nullptr) {
        return {std::nullopt, "missing TYPE: accepted are " + AcceptedTypes(), {}};
    }
    return {std::move(m_parsed), {}, {}};
}

// --- The help, from the declarations ---------------------------------------------------------

constexpr std::size_t HelpWidth = 80;
constexpr std::size_t DescriptionColumn = 24;

// Appends head, padded to the column, then the words of text, wrapped at the help's width; a line
// break in the text starts a new line at the column.
void AppendEntry(std::string& help, std::string head, std::string_view text, std::size_t column) {
    // The head is padded to the column with at least two spaces after it: "  --seed N" (10
    // characters) is padded to 24, while a 30-character head grows to 32, and its text starts
    // there.
    head.resize(std::max(head.size() + 2, column), ' ');
    std::size_t at = head.size();
    help += head;
    bool lineStart = true;
    while (!text.empty()) {
        const std::size_t end = text.find_first_of(" \n");
        const std::string_view word = text.substr(0, end);
        // A word is moved to the next line only when something already stands on the current one,
        // so a word longer than the width still goes on a line of its own rather than looping.
        if (!lineStart && at + 1 + word.size() > HelpWidth) {
            help += "\n" + std::string(column, ' ');
            at = column;
            lineStart = true;
        }
        if (!lineStart) {
            help += ' ';
            ++at;
        }
        help += word;
        at += word.size();
        lineStart = false;
        if (end == std::string_view::npos) {
            break;
        }
        // A line break in the text starts the next word on a new line at the column, not only a
        // space.
        if (text[end] == '\n') {
            help += "\n" + std::string(column, ' ');
            at = column;
            lineStart = true;
        }
        text.remove_prefix(end + 1);
    }
    help += '\n';
}

// "  -c, --character NAME" or "      --seed N".
std::string OptionHead(const CLI::Option& option) {
    std::string head =
        option.get_snames().empty() ? std::string(6, ' ') : "  -" + option.get_snames().front() + ", ";
    head += "--" + option.get_lnames().front();
    if (TakesValue(option)) {
        head += " " + option.get_type_name();
    }
    return head;
}

// "[--format F] [--crlf] ..." of a command's options.
std::string Synopsis(const CLI::App& app) {
    std::string synopsis;
    for (const CLI::Option* option : app.get_options()) {
        synopsis += " [";
        // Positionals are written by name, giving "[FILE]" for import.
        synopsis += option->nonpositional() ? "--" + option->get_lnames().front() : option->get_name();
        if (option->nonpositional() && TakesValue(*option)) {
            synopsis += " " + option->get_type_name();
        }
        synopsis += "]";
    }
    return synopsis;
}

std::string IndentedLines(std::string_view text) {
    std::string indented;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        indented += "  " + std::string(text.substr(0, end)) + "\n";
        // Every line, including the last, gets two spaces in front and a newline at the end.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return indented;
}

class HelpLayout : public CLI::Formatter {
  public:
    // The name and the mode are ignored: the whole page is always built from app, which must have
    // the journal subcommand, and that subcommand must have import.
    std::string make_help(const CLI::App* app, std::string, CLI::AppFormatMode) const override {
        const std::string program = app->get_name();
        std::string help = "Usage: " + program + " [OPTIONS] TYPE\n       " + program +
                           " journal [OPTIONS] | journal import FILE\n\n" + app->get_description() +
                           "\n\nTypes:\n";
        for (const EncounterTypeEntry& type : EncounterTypes) {
            AppendEntry(help, "  " + std::string(type.Name), type.Description, 14);
        }
        help += "\n" + std::string(ModifiersSection) +
                ":\n"
                "  Each name ticks the window's box of that caption in that group. An option\n"
                "  may be given more than once and may take a comma-separated list.\n";
        AppendSection(help, *app, ModifiersSection);
        help += "\nA type takes only the modifiers the window enables for it:\n";
        for (const EncounterTypeEntry& type : EncounterTypes) {
            AppendEntry(help, "  " + std::string(type.Name), AcceptedModifiers(type, true), 14);
        }
        help += "\n" + std::string(OtherSection) + ":\n";
        AppendSection(help, *app, OtherSection);
        help += FormatsAndSeeds;
        const CLI::App* journal = app->get_subcommand("journal");
        const CLI::App* import = journal->get_subcommand("import");
        help += "\nJournal:\n";
        help += "  journal" + Synopsis(*journal) + "\n";
        AppendEntry(help, "", journal->get_description(), 12);
        help += "  journal import FILE\n";
        AppendEntry(help, "", import->get_description(), 12);
        help += IndentedLines(journal->get_footer());
        help += "\n" + app->get_footer();
        return help;
    }

  private:
    static void AppendSection(std::string& help, const CLI::App& app, const std::string& section) {
        for (const CLI::Option* option : app.get_options()) {
            // Options are listed in declaration order, and only those whose group is exactly
            // section.
            if (option->get_group() == section) {
                AppendEntry(help, OptionHead(*option), option->get_description(), DescriptionColumn);
            }
        }
    }

    static constexpr const char* FormatsAndSeeds =
        "\n"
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
        "  is drawn from the clock; --show-seed tells it.\n";
};

std::string Footer() {
    const std::string program(ProgramName);
    return "Exit status:\n"
           "  0 on success, 2 for a wrong command line (with a one-line message on\n"
           "  standard error), 1 if the output cannot be written. A reader that stops\n"
           "  reading, such as head, ends the output quietly with status 0.\n"
           "\n"
           "Examples:\n"
           "  " +
           program +
           " rumor\n"
           "  " +
           program +
           " --skill admin-1 --terms navy,scouts patron-one\n"
           "  " +
           program + " -T beach,swamp -w size-9+ --count 3 --seed 42 animal\n";
}

} // namespace

ParseResult ParseCommandLine(std::span<const std::string_view> arguments) {
    // A fresh Declarations per call, because the callbacks capture this; that is also why copying
    // is deleted.
    Declarations declarations;
    return declarations.Parse(arguments);
}

std::string TypeName(std::string_view caption) {
    const EncounterTypeEntry* type = EncounterTypeOf(caption);
    // An unknown caption gives an empty string.
    return type ? std::string(type->Name) : std::string();
}

std::vector<std::string> TypeNames() {
    std::vector<std::string> names;
    names.reserve(EncounterTypes.size());
    for (const EncounterTypeEntry& type : EncounterTypes) {
        names.emplace_back(type.Name);
    }
    return names;
}

std::vector<OptionSpelling> OptionSpellings() {
    // Only the top level's options are walked; the journal's options are not among them.
    const Declarations declarations;
    std::vector<OptionSpelling> spellings;
    for (const CLI::Option* option : declarations.App.get_options()) {
        if (!option->nonpositional()) {
            continue;
        }
        OptionSpelling spelling;
        if (!option->get_snames().empty()) {
            spelling.ShortForm = "-" + option->get_snames().front();
        }
        spelling.LongForm = "--" + option->get_lnames().front();
        spelling.TakesValue = TakesValue(*option);
        if (const auto* accepted = declarations.AcceptedOf(option)) {
            spelling.Names = accepted->Names;
        }
        spellings.push_back(std::move(spelling));
    }
    return spellings;
}

std::string AcceptedModifiers(const EncounterTypeEntry& type, bool shortForm) {
    std::string text;
    for (const ModifierOption& option : ModifierOptions) {
        std::vector<std::string_view> names;
        std::size_t groupSize = 0;
        for (int number = 1; number <= BoxCount; ++number) {
            const Box box = BoxFromCheckNumber(number);
            if (GroupOf(box) != option.BoxGroup) {
                continue;
            }
            ++groupSize;
            // groupSize counts every box of the group, so that the short form can tell when the
            // type enables all of them.
            if (type.Boxes.Contains(box)) {
                names.push_back(BoxName(box));
            }
        }
        if (names.empty()) {
            continue;
        }
        // Groups are joined by two spaces in the short form and by "; " in the long form.
        text += text.empty() ? "" : shortForm ? "  " : "; ";
        text += shortForm ? std::string{'-', option.ShortName} : LongName(option.BoxGroup);
        text += " ";
        // "any" appears only in the short form, and only when the type enables every box of the
        // group; otherwise the names are joined by commas with no spaces.
        text += shortForm && names.size() == groupSize ? std::string("any") : ListOf(names, ",", ",");
    }
    return text.empty() ? "no modifiers" : text;
}

std::string RefusedTicks(const Options& options) {
    // Reports only the first box, in the order given, that the type does not enable, and returns
    // empty when all fit; options.Type must be set.
    for (const RequestedBox& requested : options.Boxes) {
        if (!options.Type->Boxes.Contains(requested.Modifier)) {
            return requested.Option + " " + requested.Name + " does not apply to " + options.TypeName + ": " +
                   options.TypeName + " accepts " + AcceptedModifiers(*options.Type, false);
        }
    }
    return {};
}

std::string HelpText() {
    Declarations declarations;
    // HelpLayout is installed only on this copy, together with the footer.
    declarations.App.formatter(std::make_shared<HelpLayout>());
    declarations.App.footer(Footer());
    return declarations.App.help();
}

std::string VersionLine() {
    return std::string(ProgramName) + " " + VersionMajor + "\n";
}

} // namespace mirabolt::cli
