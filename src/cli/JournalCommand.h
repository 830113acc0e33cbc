#pragma once

#include <span>
#include <string_view>

namespace mirabolt::cli {

// `quorvane-mirabolt-cli journal [OPTIONS]` and `journal import FILE`: the words after "journal".
// Prints the user's journal (oldest first, deleted entries left out, each with its current text) or
// imports a JSON Lines file into it. Returns the exit status: 0 done, 1 the journal or FILE could not
// be read or written, 2 a wrong command line (one line on standard error, nothing on standard output).
int RunJournalCommand(std::span<const std::string_view> arguments);

} // namespace mirabolt::cli
