#pragma once

#include "dice/Dice.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <span>
#include <string>

namespace mirabolt {

// One draw over low..high. The tables state their rolls as nD or as a plain range; both are a single
// RollRange, so a table entry keeps only the bounds.
struct DieRoll {
    int low = 1;
    int high = 0; // high < low: no roll at all

    constexpr bool Rolls() const { return low <= high; }
    int Roll(Dice& dice) const { return dice.RollRange(low, high); }
};

// nD: RollDice(n).
constexpr DieRoll DiceRoll(int n) {
    return {n, 7 * n - 1};
}
// RollRange(a, b).
constexpr DieRoll RangeRoll(int a, int b) {
    return {a, b};
}
// An entry that rolls nothing.
inline constexpr DieRoll NoRoll{};

// The rolled values that lead to one table entry (0 .. 31).
struct ValueSet {
    std::uint32_t bits = 0;

    constexpr bool Contains(int value) const {
        return value >= 0 && value < 32 && ((bits >> value) & 1U) != 0;
    }
};

template <typename... Ints> constexpr ValueSet Values(Ints... values) {
    return {((std::uint32_t{1} << values) | ...)};
}

// True when every value from low to high leads to exactly one entry, and no entry lists another value.
template <typename Entry> constexpr bool CoversEachOnce(std::span<const Entry> table, int low, int high) {
    std::uint32_t seen = 0;
    for (const Entry& entry : table) {
        if ((seen & entry.values.bits) != 0) {
            return false;
        }
        seen |= entry.values.bits;
    }
    std::uint32_t wanted = 0;
    for (int value = low; value <= high; ++value) {
        wanted |= std::uint32_t{1} << value;
    }
    return seen == wanted;
}

// The entry a value leads to; the tables are checked at compile time to cover every value they are
// looked up with.
template <typename Entry> const Entry& EntryFor(std::span<const Entry> table, int value) {
    const auto found = std::find_if(table.begin(), table.end(),
                                    [value](const Entry& entry) { return entry.values.Contains(value); });
    return found != table.end() ? *found : table.back();
}

// Appends a number in plain decimal without building a temporary string: rows are refilled thousands
// of times and should not allocate once their texts have grown to size.
inline void AppendNumber(std::string& text, int number) {
    char digits[12];
    const auto result = std::to_chars(digits, digits + sizeof digits, number);
    text.append(digits, result.ptr);
}

} // namespace mirabolt
