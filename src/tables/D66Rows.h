#pragma once

#include <cstddef>

namespace mirabolt {

// Tables read by a tens and a units digit hold one row per result in reading order, 11 .. 16, 21 .. 26
// and so on; a result's row follows from its two digits.
constexpr std::size_t D66Row(int tens, int units) {
    const int row = 6 * (tens - 1) + (units - 1);
    return static_cast<std::size_t>(row);
}
constexpr std::size_t D66Row(int result) {
    return D66Row(result / 10, result % 10);
}

// Whether every row stands where its result says. The lookups index rows by position, so a row left
// out or out of place would silently shift the rest of the table.
template <typename Rows> constexpr bool InD66Order(const Rows& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int expected = 10 * static_cast<int>(i / 6 + 1) + static_cast<int>(i % 6 + 1);
        if (rows[i].Result != expected) {
            return false;
        }
    }
    return true;
}

} // namespace mirabolt
