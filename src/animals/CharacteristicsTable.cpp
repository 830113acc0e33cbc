#include "animals/CharacteristicsTable.h"

#include "animals/RollTables.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace mirabolt {
namespace {

// Either a fixed code (20, 21 or 22, printed as letters) or a roll.
struct Characteristic {
    int code = 0;
    DieRoll roll;

    constexpr Characteristic(DieRoll rolled) : roll(rolled) {}
    constexpr Characteristic(int fixedCode, DieRoll none) : code(fixedCode), roll(none) {}
};

constexpr Characteristic Code(int code) {
    return {code, NoRoll};
}

struct CharacteristicsEntry {
    std::string_view behaviour;
    Characteristic attack;
    Characteristic flee;
    Characteristic speed;
};

// clang-format off
constexpr std::array<CharacteristicsEntry, 15> Characteristics{{
    {"Filter",        Code(20),         RangeRoll(3, 8), RangeRoll(-4, 1)},
    {"Intermittent",  RangeRoll(4, 9),  RangeRoll(4, 9), RangeRoll(-3, 2)},
    {"Grazer",        RangeRoll(3, 8),  RangeRoll(0, 5), RangeRoll(-1, 4)},
    {"Gatherer",      RangeRoll(4, 9),  RangeRoll(3, 8), RangeRoll(-2, 3)},
    {"Hunter",        DiceRoll(1),      RangeRoll(3, 8), RangeRoll(-3, 2)},
    {"Eater",         DiceRoll(1),      RangeRoll(4, 9), RangeRoll(-2, 3)},
    {"Pouncer",       Code(21),         Code(20),        RangeRoll(-3, 2)},
    {"Chaser",        Code(22),         RangeRoll(4, 9), RangeRoll(-1, 4)},
    {"Trapper",       Code(21),         RangeRoll(3, 8), RangeRoll(-4, 1)},
    {"Siren",         Code(21),         RangeRoll(4, 9), RangeRoll(-3, 2)},
    {"Killer",        DiceRoll(1),      RangeRoll(4, 9), RangeRoll(-3, 2)},
    {"Hijacker",      RangeRoll(2, 7),  RangeRoll(3, 8), RangeRoll(-3, 2)},
    {"Intimidator",   RangeRoll(3, 8),  RangeRoll(2, 7), RangeRoll(-3, 2)},
    {"Carrion-Eater", RangeRoll(4, 9),  RangeRoll(3, 8), RangeRoll(-2, 3)},
    {"Reducer",       RangeRoll(4, 9),  RangeRoll(3, 8), RangeRoll(-3, 2)},
}};
// clang-format on

// Rows find their entry by behaviour name through a small index keyed by the name's length and first
// letter. No two names of the table share a key (checked below), so one comparison of the whole name
// settles it; a name not in the table takes the last entry.
constexpr std::size_t KeySlots = 64;

constexpr std::size_t KeyOf(std::string_view name) {
    return name.empty() ? 0 : (name.size() * 5 + static_cast<unsigned char>(name.front())) % KeySlots;
}

struct NameIndex {
    std::array<std::uint8_t, KeySlots> entryOf;
    bool keysDiffer = true;
};

constexpr NameIndex IndexNames() {
    NameIndex index{};
    constexpr std::uint8_t Unused = 0xFF;
    index.entryOf.fill(Unused);
    for (std::size_t entry = 0; entry < Characteristics.size(); ++entry) {
        std::uint8_t& slot = index.entryOf[KeyOf(Characteristics[entry].behaviour)];
        index.keysDiffer = index.keysDiffer && slot == Unused;
        slot = static_cast<std::uint8_t>(entry);
    }
    for (std::uint8_t& slot : index.entryOf) {
        if (slot == Unused) {
            slot = static_cast<std::uint8_t>(Characteristics.size() - 1);
        }
    }
    return index;
}

constexpr NameIndex EntryByName = IndexNames();
static_assert(EntryByName.keysDiffer);

const CharacteristicsEntry& EntryFor(std::string_view behaviour) {
    const CharacteristicsEntry& entry = Characteristics[EntryByName.entryOf[KeyOf(behaviour)]];
    return entry.behaviour == behaviour ? entry : Characteristics.back();
}

struct CodeText {
    int code;
    std::string_view text;
};

constexpr std::array<CodeText, 3> AttackCodes{{{20, "PS  "}, {21, "SP  "}, {22, "MR  "}}};
constexpr std::array<CodeText, 1> FleeCodes{{{20, "SP  "}}};

int Value(const Characteristic& characteristic, Dice& dice) {
    return characteristic.roll.Rolls() ? Clamp(characteristic.roll.Roll(dice), 0, 9) : characteristic.code;
}

// A code's letters, or the letter and the number followed by two spaces. A rolled value (0 .. 9) is
// never a code.
template <std::size_t N>
char* WritePart(char* out, int value, char letter, const std::array<CodeText, N>& codes) {
    for (const CodeText& code : codes) {
        if (code.code == value) {
            return WriteText(out, code.text);
        }
    }
    *out++ = letter;
    out = WriteNumber(out, value);
    *out++ = ' ';
    *out++ = ' ';
    return out;
}

} // namespace

void FillCharacteristics(AnimalRow& row, Dice& dice) {
    const CharacteristicsEntry& entry = EntryFor(row.Behaviour);
    row.Attack = Value(entry.attack, dice);
    row.Flee = Value(entry.flee, dice);
    row.Speed = Value(entry.speed, dice);
}

char* WriteCharacteristics(char* out, const AnimalRow& row) {
    out = WritePart(out, row.Attack, 'A', AttackCodes);
    out = WritePart(out, row.Flee, 'F', FleeCodes);
    *out++ = 'S';
    return WriteNumber(out, row.Speed);
}

} // namespace mirabolt
