// The random-use test's runs, replays and shrinking: a failing run is cut down to the shortest
// sequence of actions that still fails the same way, and reported with the seed that found it.

#pragma once

#include "RandomUseDriver.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace mirabolt::random_use {

struct Failure {
    int step = -1;               // index of the failing action in the run
    QString what;                // the failed check
    int window = 0;              // the window the failing actions start from
    std::vector<Action> actions; // the actions on that window, up to and including the failing one
};

// A run of random actions from the seed; the first failure, if any.
std::optional<Failure> Run(std::uint64_t seed, int steps, bool fault, Driver::Coverage* coverage = nullptr);

// Replays the actions on a fresh window; the failure it ends in, or an empty string.
QString Replay(std::uint64_t seed, int window, const std::vector<Action>& actions, bool fault,
               QStringList* seen = nullptr);

// Delta debugging: removes ever smaller chunks while the same check still fails, so that in the end no
// single action can be left out.
std::vector<Action> Shrink(std::uint64_t seed, const Failure& failure, bool fault);

// The failure and its shortest sequence in words, each action with what the window showed for it.
QString Report(std::uint64_t seed, const Failure& failure, const std::vector<Action>& shortest, bool fault);

} // namespace mirabolt::random_use
