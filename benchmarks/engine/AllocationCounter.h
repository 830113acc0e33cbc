#pragma once

#include <cstdint>

namespace mirabolt::bench {

// How many times operator new has been called in this executable so far. The benchmark executable
// replaces the global operator new to count; nothing else changes.
std::uint64_t AllocationCount();

} // namespace mirabolt::bench
