#include "animals/CharacteristicsTable.h"

#include "animals/RollTables.h"

#include <array>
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

struct CodeText {
    int code;
    std::string_view text;
};

constexpr std::array<CodeText, 3> AttackCodes{{{20, "PS  "}, {21, "SP  "}, {22, "MR  "}}};
constexpr std::array<CodeText, 1> FleeCodes{{{20, "SP  "}}};

int Value(const Characteristic& characteristic, Dice& dice) {
    return characteristic.roll.Rolls() ? Clamp(characteristic.roll.Roll(dice), 0, 9) : characteristic.code;
}

// A code's letters, or the letter and the number followed by two spaces.
template <std::size_t N>
void AppendPart(std::string& text, const Characteristic& characteristic, int value, char letter,
                const std::array<CodeText, N>& codes) {
    if (!characteristic.roll.Rolls()) {
        for (const CodeText& code : codes) {
            if (code.code == value) {
                text.append(code.text);
                return;
            }
        }
    }
    text.push_back(letter);
    AppendNumber(text, value);
    text.append("  ");
}

} // namespace

void FillCharacteristics(AnimalRow& row, Dice& dice) {
    const CharacteristicsEntry* entry = &Characteristics.back();
    for (const CharacteristicsEntry& candidate : Characteristics) {
        if (candidate.behaviour == row.Behaviour) {
            entry = &candidate;
            break;
        }
    }
    row.Attack = Value(entry->attack, dice);
    row.Flee = Value(entry->flee, dice);
    row.Speed = Value(entry->speed, dice);

    row.Characteristics.clear();
    AppendPart(row.Characteristics, entry->attack, row.Attack, 'A', AttackCodes);
    AppendPart(row.Characteristics, entry->flee, row.Flee, 'F', FleeCodes);
    row.Characteristics.push_back('S');
    AppendNumber(row.Characteristics, row.Speed);
}

} // namespace mirabolt
