#pragma once

#include "dice/Dice.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace mirabolt {

// One draw over Low..High. The tables state their rolls as nD or as a plain range; both are a single
// RollRange, so a table entry keeps only the bounds.
struct DieRoll {
    int Low = 1;
    int High = 0; // High < Low: no roll at all

    constexpr bool Rolls() const { return Low <= High; }
    int Roll(Dice& dice) const { return dice.RollRange(Low, High); }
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
    std::uint32_t Bits = 0;

    constexpr bool Contains(int value) const {
        return value >= 0 && value < 32 && ((Bits >> value) & 1U) != 0;
    }
};

template <typename... Ints> constexpr ValueSet Values(Ints... values) {
    return {((std::uint32_t{1} << values) | ...)};
}

// True when no value leads to two entries and every value listed lies in low..high.
template <typename Entry>
constexpr bool ListsEachAtMostOnce(std::span<const Entry> table, int low, int high) {
    std::uint32_t seen = 0;
    for (const Entry& entry : table) {
        if ((seen & entry.Values.Bits) != 0) {
            return false;
        }
        seen |= entry.Values.Bits;
    }
    for (int value = 0; value < 32; ++value) {
        if ((value < low || value > high) && ((seen >> value) & 1U) != 0) {
            return false;
        }
    }
    return true;
}

// True when every value from low to high leads to exactly one entry, and no entry lists another value.
template <typename Entry> constexpr bool CoversEachOnce(std::span<const Entry> table, int low, int high) {
    if (!ListsEachAtMostOnce(table, low, high)) {
        return false;
    }
    for (int value = low; value <= high; ++value) {
        bool listed = false;
        for (const Entry& entry : table) {
            listed = listed || entry.Values.Contains(value);
        }
        if (!listed) {
            return false;
        }
    }
    return true;
}

// The one way the animal tables find the entry for the value rolled: an index from each value of
// Low .. High to its entry, built from the entries' value sets at compile time.
template <typename Entry, int Low, int High> class ValueIndex {
  public:
    constexpr explicit ValueIndex(std::span<const Entry> table) : m_entries(table.data()) {
        m_entryOf.fill(NoEntry);
        for (std::size_t entry = 0; entry < table.size(); ++entry) {
            for (int value = Low; value <= High; ++value) {
                if (table[entry].Values.Contains(value)) {
                    m_entryOf[static_cast<std::size_t>(value - Low)] = static_cast<std::uint8_t>(entry);
                }
            }
        }
    }

    // The entry for value, in Low .. High, of a table that covers every value (CoversEachOnce).
    const Entry& operator[](int value) const { return m_entries[m_entryOf[Slot(value)]]; }

    // The entry for value, in Low .. High, or nullptr where the table lists none.
    const Entry* Find(int value) const {
        const std::uint8_t entry = m_entryOf[Slot(value)];
        return entry == NoEntry ? nullptr : m_entries + entry;
    }

  private:
    static constexpr std::uint8_t NoEntry = 0xFF;
    static constexpr std::size_t Slot(int value) { return static_cast<std::size_t>(value - Low); }

    const Entry* m_entries;
    std::array<std::uint8_t, High - Low + 1> m_entryOf{};
};

// Room enough for any int in plain decimal, sign included.
inline constexpr std::size_t NumberRoom = 11;

// Writes a number in plain decimal at out, at most NumberRoom characters, and returns the end. Most
// numbers of a row are a single digit, which needs no general conversion.
inline char* WriteNumber(char* out, int number) {
    if (number >= 0 && number <= 9) {
        *out = static_cast<char>('0' + number);
        return out + 1;
    }
    return std::to_chars(out, out + NumberRoom, number).ptr;
}

// Writes a text at out and returns the end.
inline char* WriteText(char* out, std::string_view text) {
    return std::copy(text.begin(), text.end(), out);
}

} // namespace mirabolt
