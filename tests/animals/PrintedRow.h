#pragma once

#include "animals/AnimalEncounter.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mirabolt::testing {

// The fields of a row's line, in order.
enum class Column { Die, Label, Movement, Weight, Hits, Wounds, Weapon, Armor, Characteristics };

// The text AppendRowLine prints for one field of the row.
inline std::string Printed(const AnimalRow& row, Column column) {
    std::string line;
    AppendRowLine(line, row);
    std::string_view rest = line;
    if (rest.ends_with("\r\n")) {
        rest.remove_suffix(2);
    }
    for (auto skip = static_cast<int>(column); skip > 0; --skip) {
        const std::size_t tab = rest.find('\t');
        if (tab == std::string_view::npos) {
            return "<no such field in: " + line + ">";
        }
        rest.remove_prefix(tab + 1);
    }
    return std::string(rest.substr(0, rest.find('\t')));
}

} // namespace mirabolt::testing
