#pragma once

#include <cstdint>

namespace mirabolt {

// Where every random number of the program comes from. One draw is a real number r with 0 <= r < 1;
// the engine only ever needs floor(r × count), so that is what a source returns. Tests replace the
// source with one that scripts or enumerates the draws.
class RandomSource {
  public:
    virtual ~RandomSource() = default;

    // One uniform draw, answered as floor(r × count), that is 0 .. count − 1. count is 1 .. 2048.
    virtual int Below(int count) = 0;

    // Starts the sequence that belongs to this seed.
    virtual void Seed(std::uint64_t seed) = 0;
};

// xoshiro256** seeded through SplitMix64: a 64-bit generator whose sequence is the same on every
// platform and compiler. r = (x >> 11) × 2^−53, and floor(r × count) is computed in integers so that
// no rounding can ever yield count itself.
class Xoshiro256Source final : public RandomSource {
  public:
    explicit Xoshiro256Source(std::uint64_t seed = 0) { Seed(seed); }

    int Below(int count) override;
    void Seed(std::uint64_t seed) override;

    // The raw 64-bit output, for tests that pin the sequence.
    std::uint64_t Next();

    // floor(r × count) for r = (x >> 11) × 2^−53, exactly.
    static int Scale(std::uint64_t x, int count) {
        // (x >> 11) < 2^53 and count <= 2048 = 2^11, so the product fits in 64 bits; no floating-point
        // rounding can turn the largest draw into count itself.
        return static_cast<int>(((x >> 11) * static_cast<std::uint64_t>(count)) >> 53);
    }

  private:
    std::uint64_t m_state[4] = {};
};

// A seed from the clock that still differs between two calls in the same clock tick: a
// high-resolution clock mixed with std::random_device and a per-process counter.
std::uint64_t ClockSeed();

} // namespace mirabolt
