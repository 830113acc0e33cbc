/*
 * Implements the xoshiro256** source: Seed expands one 64-bit seed into the four state words with
 * SplitMix64, Next advances that state, and Below scales one output to a range.
 */
#include "dice/RandomSource.h"

#include <atomic>
#include <chrono>
#include <random>

namespace mirabolt {
namespace {

std::uint64_t SplitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// k must lie in 1..63, because a shift by 64 is undefined; it is called only with 7 and 45.
constexpr std::uint64_t RotateLeft(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

} // namespace

void Xoshiro256Source::Seed(std::uint64_t seed) {
    // Each state word takes the next SplitMix64 output of a counter started at seed, so the same
    // seed always gives the same sequence.
    std::uint64_t expander = seed;
    for (auto& word : m_state) {
        word = SplitMix64(expander);
    }
}

std::uint64_t Xoshiro256Source::Next() {
    const std::uint64_t result = RotateLeft(m_state[1] * 5, 7) * 9;
    const std::uint64_t t = m_state[1] << 17;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = RotateLeft(m_state[3], 45);
    return result;
}

int Xoshiro256Source::Below(int count) {
    return Scale(Next(), count);
}

std::uint64_t ClockSeed() {
    static std::atomic<std::uint64_t> calls{0};
    std::uint64_t mix =
        static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    std::random_device device;
    mix ^= (static_cast<std::uint64_t>(device()) << 32) ^ device();
    // The call counter keeps two calls within one clock tick from mixing to the same value.
    mix += calls.fetch_add(1) * 0x9E3779B97F4A7C15ULL;
    return SplitMix64(mix);
}

} // namespace mirabolt
