/*
 * Gives each behaviour its attack, flee and speed and writes them as a row's characteristics text.
 * An entry's characteristic is either a fixed code (20, 21 or 22) or a roll, and rolled values are
 * clamped to 0..9 so they never equal a code. When printing, a value found in the code lists is
 * written as its letters, any other value as a letter and a number. Entries are found by the
 * behaviour's enum value, which a compile-time check ties to the table's order.
 */
#include "animals/CharacteristicsTable.h"

#include "animals/RollTables.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace mirabolt {
namespace {

// Either a fixed code (20, 21 or 22, printed as letters) or a roll.
struct Characteristic {
    // Stays 0 for a rolled characteristic; only read when Roll does not roll.
    int FixedCode = 0;
    DieRoll Roll;

    // Not explicit, so the table can write RangeRoll(3, 8) or DiceRoll(1) directly in an entry.
    constexpr Characteristic(DieRoll rolled) : Roll(rolled) {}
    constexpr Characteristic(int fixedCode, DieRoll none) : FixedCode(fixedCode), Roll(none) {}
};

// Pairing the code with NoRoll makes Rolls() false, so Value returns the code instead of drawing a
// die.
constexpr Characteristic Code(int code) {
    return {code, NoRoll};
}

struct CharacteristicsEntry {
    Behaviour Kind;
    std::string_view Name;
    Characteristic Attack;
    Characteristic Flee;
    Characteristic Speed;
};

using enum Behaviour;

// clang-format off
constexpr std::array<CharacteristicsEntry, BehaviourCount> Characteristics{{
    {Filter,       "Filter",        Code(20),         RangeRoll(3, 8), RangeRoll(-4, 1)},
    {Intermittent, "Intermittent",  RangeRoll(4, 9),  RangeRoll(4, 9), RangeRoll(-3, 2)},
    {Grazer,       "Grazer",        RangeRoll(3, 8),  RangeRoll(0, 5), RangeRoll(-1, 4)},
    {Gatherer,     "Gatherer",      RangeRoll(4, 9),  RangeRoll(3, 8), RangeRoll(-2, 3)},
    {Hunter,       "Hunter",        DiceRoll(1),      RangeRoll(3, 8), RangeRoll(-3, 2)},
    {Eater,        "Eater",         DiceRoll(1),      RangeRoll(4, 9), RangeRoll(-2, 3)},
    {Pouncer,      "Pouncer",       Code(21),         Code(20),        RangeRoll(-3, 2)},
    {Chaser,       "Chaser",        Code(22),         RangeRoll(4, 9), RangeRoll(-1, 4)},
    {Trapper,      "Trapper",       Code(21),         RangeRoll(3, 8), RangeRoll(-4, 1)},
    {Siren,        "Siren",         Code(21),         RangeRoll(4, 9), RangeRoll(-3, 2)},
    {Killer,       "Killer",        DiceRoll(1),      RangeRoll(4, 9), RangeRoll(-3, 2)},
    {Hijacker,     "Hijacker",      RangeRoll(2, 7),  RangeRoll(3, 8), RangeRoll(-3, 2)},
    {Intimidator,  "Intimidator",   RangeRoll(3, 8),  RangeRoll(2, 7), RangeRoll(-3, 2)},
    {CarrionEater, "Carrion-Eater", RangeRoll(4, 9),  RangeRoll(3, 8), RangeRoll(-2, 3)},
    {Reducer,      "Reducer",       RangeRoll(4, 9),  RangeRoll(3, 8), RangeRoll(-3, 2)},
}};
// clang-format on

// A behaviour finds its entry by its index, so every entry must stand at its behaviour's place.
constexpr bool InBehaviourOrder() {
    for (std::size_t i = 0; i < Characteristics.size(); ++i) {
        if (static_cast<std::size_t>(Characteristics[i].Kind) != i) {
            return false;
        }
    }
    return true;
}
// Without this check, reordering either the enum or the table would silently give behaviours
// another's characteristics.
static_assert(InBehaviourOrder());

// The enum's fifteen values 0..14 match the table's fifteen positions, so no bounds check is made
// here.
const CharacteristicsEntry& EntryFor(Behaviour behaviour) {
    return Characteristics[static_cast<std::size_t>(behaviour)];
}

struct CodeText {
    int Code;
    std::string_view Text;
};

// Only attack uses codes 21 and 22; the flee column uses code 20 alone.
constexpr std::array<CodeText, 3> AttackCodes{{{20, "PS"}, {21, "SP"}, {22, "MR"}}};
constexpr std::array<CodeText, 1> FleeCodes{{{20, "SP"}}};

// An empty result means the value is not a code, which WritePart then prints as a number.
template <std::size_t N> std::string_view CodeOf(int value, const std::array<CodeText, N>& codes) {
    for (const CodeText& code : codes) {
        if (code.Code == value) {
            return code.Text;
        }
    }
    return {};
}

// For example, RangeRoll(-4, 1) rolling -3 is stored as 0, while a code such as 21 is returned
// unclamped.
int Value(const Characteristic& characteristic, Dice& dice) {
    return characteristic.Roll.Rolls() ? Clamp(characteristic.Roll.Roll(dice), 0, 9)
                                       : characteristic.FixedCode;
}

// A code's letters, or the letter and the number, followed by two spaces. A rolled value (0 .. 9)
// is never a code.
template <std::size_t N>
char* WritePart(char* out, int value, char letter, const std::array<CodeText, N>& codes) {
    // Attack 21 is written as "SP  " and attack 5 as "A5  ".
    const std::string_view code = CodeOf(value, codes);
    if (code.empty()) {
        *out++ = letter;
        out = WriteNumber(out, value);
    } else {
        out = WriteText(out, code);
    }
    *out++ = ' ';
    *out++ = ' ';
    return out;
}

} // namespace

std::string_view AttackCode(int attack) {
    return CodeOf(attack, AttackCodes);
}

std::string_view FleeCode(int flee) {
    return CodeOf(flee, FleeCodes);
}

std::string_view BehaviourName(Behaviour behaviour) {
    return EntryFor(behaviour).Name;
}

void FillCharacteristics(AnimalRow& row, Behaviour behaviour, Dice& dice) {
    const CharacteristicsEntry& entry = EntryFor(behaviour);
    // Attack, flee and speed are drawn in this order, so reordering these lines changes which draw
    // each one gets.
    row.Attack = Value(entry.Attack, dice);
    row.Flee = Value(entry.Flee, dice);
    row.Speed = Value(entry.Speed, dice);
}

char* WriteCharacteristics(char* out, const AnimalRow& row) {
    out = WritePart(out, row.Attack, 'A', AttackCodes);
    out = WritePart(out, row.Flee, 'F', FleeCodes);
    *out++ = 'S';
    return WriteNumber(out, row.Speed);
}

} // namespace mirabolt
