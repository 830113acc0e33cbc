#pragma once

#include "dice/RandomSource.h"

#include <cstdint>

namespace mirabolt::bench {

// Passes every draw through to another source and counts them, so that the floor of a benchmark can
// draw exactly as many numbers as the real run did.
class CountingSource final : public RandomSource {
  public:
    explicit CountingSource(RandomSource& inner) : m_inner(inner) {}

    int Below(int count) override {
        ++m_draws;
        return m_inner.Below(count);
    }
    void Seed(std::uint64_t seed) override { m_inner.Seed(seed); }

    std::uint64_t Draws() const { return m_draws; }

  private:
    RandomSource& m_inner;
    std::uint64_t m_draws = 0;
};

} // namespace mirabolt::bench
