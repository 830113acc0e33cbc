/*
 * Runs random actions against the window through a Driver, replays a recorded sequence on a fresh
 * window, and shrinks a failing sequence. Run keeps only the actions since the current window
 * appeared, so Replay can restart from that window number with the same seed. Shrink calls Replay
 * repeatedly and counts a candidate as failing when its message names the same property. Report
 * replays the shortest sequence once more to collect what the window showed at each action.
 */
#include "RandomUseShrinker.h"

#include <QElapsedTimer>

#include <algorithm>
#include <random>

namespace mirabolt::random_use {

namespace {

// The part of a failure message that names what differs.
QString Property(const QString& what) {
    // The text before the first colon, so "ticks: …" gives "ticks"; a message without a colon is
    // kept whole.
    return what.section(QLatin1Char(':'), 0, 0);
}

} // namespace

std::optional<Failure> Run(std::uint64_t seed, int steps, bool fault, Driver::Coverage* coverage) {
    std::mt19937_64 rng(seed);
    Driver driver(seed, 0, fault, coverage);
    Failure f;
    for (int step = 0; step < steps; ++step) {
        const int window = driver.Window();
        // The action list restarts with each new window, so a failure never carries actions from a
        // window that has closed.
        if (window != f.window) { // quitting made a fresh window: what went before no longer matters
            f.window = window;
            f.actions.clear();
        }
        // The same seed drives both the driver and the choice of actions, which makes a run
        // repeatable from the seed alone.
        f.actions.push_back(RandomAction(rng, driver.EnabledBoxes()));
        f.what = driver.Do(f.actions.back());
        if (!f.what.isEmpty()) {
            f.step = step;
            return f;
        }
    }
    return std::nullopt;
}

QString Replay(std::uint64_t seed, int window, const std::vector<Action>& actions, bool fault,
               QStringList* seen) {
    Driver driver(seed, window, fault);
    for (const Action& a : actions) {
        const QString what = driver.Do(a);
        if (seen) {
            *seen << driver.Seen();
        }
        if (!what.isEmpty()) {
            return what;
        }
    }
    return {};
}

std::vector<Action> Shrink(std::uint64_t seed, const Failure& failure, bool fault) {
    std::vector<Action> actions = failure.actions;
    const QString property = Property(failure.what);
    // Only the property is compared, so a candidate that fails the same check with different
    // details still counts.
    const auto fails = [&](const std::vector<Action>& candidate) {
        return Property(Replay(seed, failure.window, candidate, fault)) == property;
    };
    QElapsedTimer budget;
    budget.start();
    std::size_t parts = 2;
    // The loop stops after 120 seconds, leaving the shortest sequence found by then.
    while (actions.size() >= 2 && budget.elapsed() < 120'000) {
        // The chunk size rounds up. With 10 actions and parts 2, the chunk is 5; with parts 4, it
        // is 3, and the last chunk holds only index 9.
        const std::size_t chunk = (actions.size() + parts - 1) / parts;
        bool reduced = false;
        for (std::size_t start = 0; start < actions.size(); start += chunk) {
            std::vector<Action> candidate(actions.begin(),
                                          actions.begin() + static_cast<std::ptrdiff_t>(start));
            candidate.insert(candidate.end(),
                             actions.begin() +
                                 static_cast<std::ptrdiff_t>(std::min(start + chunk, actions.size())),
                             actions.end());
            if (fails(candidate)) {
                actions = std::move(candidate);
                // After a success, the next pass cuts coarser chunks again from the shorter list.
                parts = std::max<std::size_t>(parts - 1, 2);
                reduced = true;
                break;
            }
        }
        if (!reduced) {
            // Once parts reaches the list's length, every single action has been tried alone and
            // none can be removed.
            if (parts >= actions.size()) {
                break;
            }
            parts = std::min(parts * 2, actions.size());
        }
    }
    return actions;
}

QString Report(std::uint64_t seed, const Failure& failure, const std::vector<Action>& shortest, bool fault) {
    QStringList seen;
    Replay(seed, failure.window, shortest, fault, &seen);
    QString report =
        QStringLiteral("seed %1 failed at step %2: %3\nShortest sequence that fails the same way, "
                       "from window %4 of the seed (%5 actions, shrunk from %6):")
            .arg(seed)
            .arg(failure.step)
            .arg(failure.what)
            .arg(failure.window)
            .arg(shortest.size())
            .arg(failure.actions.size());
    for (std::size_t i = 0; i < shortest.size(); ++i) {
        report +=
            QStringLiteral("\n  %1. %2").arg(i + 1).arg(Describe(shortest[i], seen.value(qsizetype(i))));
    }
    return report;
}

} // namespace mirabolt::random_use
