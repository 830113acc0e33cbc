#pragma once

#include "dice/Dice.h"
#include "dice/RandomSource.h"

#include <cstdint>
#include <map>
#include <numeric>
#include <ostream>
#include <utility>
#include <vector>

namespace mirabolt::testing {

// An exact probability, kept in lowest terms.
struct Fraction {
    std::uint64_t num = 0;
    std::uint64_t den = 1;

    Fraction() = default;
    Fraction(std::uint64_t n, std::uint64_t d) : num(n), den(d) { Reduce(); }

    Fraction& operator+=(const Fraction& other) {
        const std::uint64_t common = std::lcm(den, other.den);
        num = num * (common / den) + other.num * (common / other.den);
        den = common;
        Reduce();
        return *this;
    }
    friend bool operator==(const Fraction&, const Fraction&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Fraction& f) {
        return out << f.num << "/" << f.den;
    }

  private:
    void Reduce() {
        const std::uint64_t g = std::gcd(num, den);
        if (g > 1) {
            num /= g;
            den /= g;
        }
    }
};

// A source that walks every sequence of draws in turn, like an odometer: each run follows the
// current path and extends it with 0 wherever the run draws further.
class EnumeratingSource final : public RandomSource {
  public:
    int Below(int count) override {
        if (m_depth == m_path.size()) {
            m_path.push_back({0, count});
        }
        return m_path[m_depth++].first;
    }
    void Seed(std::uint64_t) override {}

    // The probability of the path just run.
    Fraction PathProbability() const {
        std::uint64_t den = 1;
        for (std::size_t i = 0; i < m_depth; ++i) {
            den *= static_cast<std::uint64_t>(m_path[i].second);
        }
        return {1, den};
    }

    // Moves on to the next path; false once every path has been run.
    bool Advance() {
        m_path.resize(m_depth);
        m_depth = 0;
        while (!m_path.empty() && m_path.back().first + 1 == m_path.back().second) {
            m_path.pop_back();
        }
        if (m_path.empty()) {
            return false;
        }
        ++m_path.back().first;
        return true;
    }

  private:
    std::vector<std::pair<int, int>> m_path; // (choice, count) per draw
    std::size_t m_depth = 0;
};

// Runs trial(Dice&) once for every possible sequence of draws and returns each outcome's exact
// probability. Only for trials with a modest number of draw sequences.
template <typename Trial> auto ExactDistribution(Trial trial) {
    using Outcome = decltype(trial(std::declval<Dice&>()));
    std::map<Outcome, Fraction> distribution;
    EnumeratingSource source;
    Dice dice(source, [] { return std::uint64_t{0}; });
    do {
        Outcome outcome = trial(dice);
        distribution[outcome] += source.PathProbability();
    } while (source.Advance());
    return distribution;
}

} // namespace mirabolt::testing
