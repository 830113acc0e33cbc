#pragma once

#include "cli/CommandLine.h"

namespace mirabolt::cli {

// `quorvane-mirabolt-cli journal [OPTIONS]` and `journal import FILE`, as the command line read them.
// Prints the user's journal (oldest first, deleted entries left out, each with its current text) or
// imports a JSON Lines file into it. Returns the exit status: 0 done, 1 the journal or FILE could not
// be read or written.
int RunJournalCommand(const JournalOptions& options);

} // namespace mirabolt::cli
