#pragma once

#include "dice/RandomSource.h"

#include <cstdint>
#include <functional>

namespace mirabolt {

using SeedFunction = std::function<std::uint64_t()>;

// lo if v < lo, hi if v > hi, else v.
constexpr int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

// The roll shapes every table is written in. A roll is always one uniform draw over a range, never a
// sum of dice: RollDice(2) yields 2 to 13 with equal chances.
class Dice {
  public:
    explicit Dice(RandomSource& source, SeedFunction seeds = ClockSeed);

    // Seeds the source for a new encounter from the seed function (the clock, unless replaced).
    void Reseed();
    // The seed of the last Reseed, 0 before the first.
    std::uint64_t Seed() const { return m_seed; }

    // a + floor(r × (b − a + 1)): uniform over a..b inclusive. Inline: an animal table makes some
    // seventy of these a table.
    int RollRange(int a, int b) { return a + m_source.Below(b - a + 1); }

    // The roll written nD in the tables: RollRange(n, 7n − 1).
    int RollDice(int n) { return RollRange(n, 7 * n - 1); }

    // 10 × tens + units, each die RollDice(1) plus its modifier clamped to 1..6; the tens die is drawn
    // first.
    int RollD66(int tensModifier = 0, int unitsModifier = 0);

  private:
    RandomSource& m_source;
    SeedFunction m_seeds;
    std::uint64_t m_seed = 0;
};

} // namespace mirabolt
