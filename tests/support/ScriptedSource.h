#pragma once

#include "dice/RandomSource.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

namespace mirabolt::testing {

// A random source that answers each draw with the next scripted index, that is floor(r × count): the
// roll's result minus the low end of its range (RollRange(3, 8) scripted with 2 yields 5). It records
// the size of every range asked for, so a test can also check which rolls were made.
class ScriptedSource final : public RandomSource {
  public:
    ScriptedSource() = default;
    ScriptedSource(std::initializer_list<int> indices) : m_indices(indices) {}
    explicit ScriptedSource(std::vector<int> indices) : m_indices(std::move(indices)) {}

    void Push(int index) { m_indices.push_back(index); }

    int Below(int count) override {
        m_counts.push_back(count);
        if (m_next >= m_indices.size()) {
            ADD_FAILURE() << "draw " << m_next + 1 << " (of " << count << " outcomes) was not scripted";
            return 0;
        }
        const int index = m_indices[m_next++];
        if (index < 0 || index >= count) {
            ADD_FAILURE() << "scripted index " << index << " is outside 0.." << count - 1 << " at draw "
                          << m_next;
            return 0;
        }
        return index;
    }

    void Seed(std::uint64_t seed) override { m_seeds.push_back(seed); }

    // The number of outcomes of each draw made so far, in order.
    const std::vector<int>& Counts() const { return m_counts; }
    const std::vector<std::uint64_t>& Seeds() const { return m_seeds; }
    bool AllUsed() const { return m_next == m_indices.size(); }

  private:
    std::vector<int> m_indices;
    std::size_t m_next = 0;
    std::vector<int> m_counts;
    std::vector<std::uint64_t> m_seeds;
};

} // namespace mirabolt::testing
