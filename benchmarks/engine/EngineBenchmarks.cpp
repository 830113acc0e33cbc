// Times every encounter type against a floor measured in the same run: the floor draws as many random
// numbers from the same generator as the real encounter did, and writes as many bytes into a buffer.
// Every figure is the median of several interleaved repetitions, and every ratio compares two figures
// of the same run, so that a shared, noisy machine still gives comparable numbers.
//
// Besides the timings it counts heap allocations across repeated all-terrain encounters.
//
// Flags of its own (the rest go to the benchmark library):
//   --rows=FILE   also write the result rows, tab-separated, to FILE for scripts/bench.sh

#include "AllocationCounter.h"
#include "CountingSource.h"

#include "animals/AnimalEncounter.h"
#include "animals/TerrainTable.h"
#include "dice/Dice.h"
#include "dice/RandomSource.h"
#include "encounter/EncounterRecord.h"
#include "encounter/ModifierPanel.h"
#include "session/EncounterSession.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace mirabolt::bench {
namespace {

// One iteration runs a batch of encounters with fixed seeds, so that the real run and its floor do the
// same work in every iteration, whatever the number of iterations the library picks.
constexpr std::size_t BatchSize = 16;

std::uint64_t BatchSeed(std::size_t index) {
    return 0x5EED0000ULL + 0x9E3779B97F4A7C15ULL * (index % BatchSize);
}

// Hands out the batch's seeds in turn; the session reseeds from it at every New Encounter.
class SeedCycle {
  public:
    SeedFunction Function() {
        return [this] { return BatchSeed(m_next++); };
    }

  private:
    std::size_t m_next = 0;
};

struct Kind {
    std::string name; // benchmark name
    std::string what; // row caption
    std::string_view type;
    std::vector<Box> ticks;
    double target = 0; // the largest ratio allowed; 0 for none
};

// A panel with these boxes enabled and ticked, as the generators find it after the user's ticks.
ModifierPanel PanelTicking(const std::vector<Box>& boxes) {
    ModifierPanel panel;
    for (Box box : boxes) {
        panel.SetEnabled(box, true);
        panel.SetTicked(box, true);
    }
    return panel;
}

std::vector<Box> AllTerrains() {
    std::vector<Box> boxes;
    for (const TerrainRow& terrain : TerrainTable) {
        boxes.push_back(terrain.TerrainBox);
    }
    return boxes;
}

// At most a quarter slower than the 4.4x measured before the engine was reshaped for readability.
constexpr double AllTerrainTarget = 5.5;

const std::vector<Kind>& Kinds() {
    static const std::vector<Kind> kinds{
        {"patron-one", "patron one", "Patron One", {Box::Admin1}, 0},
        {"patron-two", "patron two", "Patron Two", {Box::Noble}, 0},
        {"random", "random", "Random", {Box::TermsArmy}, 0},
        {"rumor", "rumor", "Rumor", {}, 0},
        {"animal-1", "animal, 1 terrain", "Animal", {Box::Clear}, 0},
        {"animal-22", "animal, 22 terrains", "Animal", AllTerrains(), AllTerrainTarget},
    };
    return kinds;
}

const Kind& KindNamed(std::string_view name) {
    const auto& kinds = Kinds();
    return *std::find_if(kinds.begin(), kinds.end(), [name](const Kind& kind) { return kind.name == name; });
}

// The window's road: New Encounter, the type, the ticks, View Encounter (which a rumour does not need).
void RunEncounter(EncounterSession& session, const Kind& kind) {
    session.NewEncounter();
    session.ChooseType(kind.type);
    for (Box box : kind.ticks) {
        session.Panel().SetTicked(box, true);
    }
    session.ViewEncounter();
}

// What one batch of a kind does: the draws of each encounter and the text it shows.
struct Profile {
    std::vector<std::uint64_t> draws;
    std::vector<std::string> outputs;

    double DrawsPerEncounter() const {
        std::uint64_t total = 0;
        for (std::uint64_t d : draws) {
            total += d;
        }
        return static_cast<double>(total) / static_cast<double>(draws.size());
    }
    double BytesPerEncounter() const {
        std::size_t total = 0;
        for (const std::string& text : outputs) {
            total += text.size();
        }
        return static_cast<double>(total) / static_cast<double>(outputs.size());
    }
};

Profile MeasureProfile(const Kind& kind) {
    Xoshiro256Source generator;
    CountingSource counting(generator);
    SeedCycle seeds;
    EncounterSession session(counting, seeds.Function());
    Profile profile;
    for (std::size_t i = 0; i < BatchSize; ++i) {
        const std::uint64_t before = counting.Draws();
        RunEncounter(session, kind);
        profile.draws.push_back(counting.Draws() - before);
        profile.outputs.push_back(session.Window().ResultText);
    }
    return profile;
}

void SessionBenchmark(benchmark::State& state, const Kind& kind) {
    Xoshiro256Source generator;
    SeedCycle seeds;
    EncounterSession session(generator, seeds.Function());
    for (auto _ : state) {
        for (std::size_t i = 0; i < BatchSize; ++i) {
            RunEncounter(session, kind);
            benchmark::DoNotOptimize(session.Window().ResultText.data());
        }
    }
}

// The animal generator called as the session calls it, but on one record kept from encounter to
// encounter: the cost of the tables alone, without New Encounter and the result box.
void GeneratorBenchmark(benchmark::State& state, const Kind& kind) {
    Xoshiro256Source generator;
    SeedCycle seeds;
    Dice dice(generator, seeds.Function());
    const ModifierPanel panel = PanelTicking(kind.ticks);
    EncounterRecord record;
    for (auto _ : state) {
        for (std::size_t i = 0; i < BatchSize; ++i) {
            dice.Reseed();
            animal(record, panel, dice);
            AppendAcknowledgement(record);
            benchmark::DoNotOptimize(record.EncounterText.data());
        }
    }
}

// The same number of draws from the same generator, and the same number of bytes written.
void FloorBenchmark(benchmark::State& state, const Profile& profile) {
    Xoshiro256Source generator;
    RandomSource& source = generator;
    std::string buffer;
    buffer.reserve(64 * 1024);
    int sink = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < BatchSize; ++i) {
            source.Seed(BatchSeed(i));
            for (std::uint64_t d = 0; d < profile.draws[i]; ++d) {
                sink += source.Below(6);
            }
            buffer.assign(profile.outputs[i]);
            benchmark::DoNotOptimize(buffer.data());
            benchmark::ClobberMemory();
        }
    }
    benchmark::DoNotOptimize(sink);
}

// Collects the median of every benchmark while the console reporter shows the progress.
class MedianCollector : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median" && !run.error_occurred) {
                m_medians[run.run_name.function_name] = run.GetAdjustedCPUTime();
            }
        }
    }

    // Microseconds per iteration, or a negative number when the benchmark did not run.
    double Median(const std::string& name) const {
        const auto found = m_medians.find(name);
        return found == m_medians.end() ? -1.0 : found->second;
    }

  private:
    std::map<std::string, double> m_medians;
};

struct Row {
    std::string what;
    std::string measured;
    std::string floor;
    std::string ratio;
    std::string target;
    std::string verdict;
};

std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

Row TimingRow(const std::string& what, double measured, double floor, double target) {
    Row row{what, "-", "-", "-", target > 0 ? Format("<= %.2fx", target) : "-", "not measured"};
    if (measured < 0 || floor <= 0) {
        return row;
    }
    const double ratio = measured / floor;
    row.measured = Format("%.2f us", measured);
    row.floor = Format("%.2f us", floor);
    row.ratio = Format("%.2fx", ratio);
    row.verdict = target > 0 ? (ratio <= target ? "met" : "MISSED") : "no target";
    return row;
}

// Heap allocations per encounter across repeated encounters, after the first few have grown every
// buffer to size.
template <typename Encounter> double AllocationsPerEncounter(Encounter&& encounter) {
    constexpr int WarmUp = 3;
    constexpr int Counted = 50;
    for (int i = 0; i < WarmUp; ++i) {
        encounter();
    }
    const std::uint64_t before = AllocationCount();
    for (int i = 0; i < Counted; ++i) {
        encounter();
    }
    return static_cast<double>(AllocationCount() - before) / Counted;
}

double SessionAllocations(const Kind& kind) {
    Xoshiro256Source generator;
    SeedCycle seeds;
    EncounterSession session(generator, seeds.Function());
    return AllocationsPerEncounter([&] { RunEncounter(session, kind); });
}

double GeneratorAllocations(const Kind& kind) {
    Xoshiro256Source generator;
    SeedCycle seeds;
    Dice dice(generator, seeds.Function());
    const ModifierPanel panel = PanelTicking(kind.ticks);
    EncounterRecord record;
    return AllocationsPerEncounter([&] {
        dice.Reseed();
        animal(record, panel, dice);
        AppendAcknowledgement(record);
    });
}

struct Allocations {
    double sessionOneTerrain = 0;
    double sessionAllTerrains = 0;
    double generatorsAllTerrains = 0;
};

Row AllocationRow(const std::string& what, double perRow) {
    return {what, Format("%.3f per row", perRow), "-", "-", "0 per row", perRow < 0.0005 ? "met" : "MISSED"};
}

// Whatever a whole encounter allocates for its output (the session's texts grow to the largest
// result they have held), what grows with the number of rows is what the rows themselves allocate:
// the difference between 22 terrains and 1, over the 126 rows more.
std::vector<Row> AllocationRows(const Allocations& counted) {
    const double rows = 6.0 * static_cast<double>(TerrainTable.size());
    return {
        AllocationRow("engine: allocations beyond output (session)",
                      (counted.sessionAllTerrains - counted.sessionOneTerrain) / (rows - 6.0)),
        AllocationRow("engine: allocations (generators, one record)", counted.generatorsAllTerrains / rows),
    };
}

void PrintRows(const std::vector<Row>& rows, std::FILE* out, bool tabs) {
    for (const Row& row : rows) {
        if (tabs) {
            std::fprintf(out, "%s\t%s\t%s\t%s\t%s\t%s\n", row.what.c_str(), row.measured.c_str(),
                         row.floor.c_str(), row.ratio.c_str(), row.target.c_str(), row.verdict.c_str());
        } else {
            std::fprintf(out, "%-42s %16s %12s %8s %12s  %s\n", row.what.c_str(), row.measured.c_str(),
                         row.floor.c_str(), row.ratio.c_str(), row.target.c_str(), row.verdict.c_str());
        }
    }
}

} // namespace
} // namespace mirabolt::bench

int main(int argc, char** argv) {
    using namespace mirabolt::bench;

    // Our own flag out, sensible defaults in unless the caller chose otherwise.
    std::string rowsFile;
    std::vector<std::string> arguments{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.starts_with("--rows=")) {
            rowsFile = std::string(argument.substr(7));
        } else {
            arguments.emplace_back(argument);
        }
    }
    const auto given = [&arguments](std::string_view flag) {
        return std::any_of(arguments.begin(), arguments.end(),
                           [flag](const std::string& a) { return a.starts_with(flag); });
    };
    for (const char* flag :
         {"--benchmark_repetitions=9", "--benchmark_min_time=0.1",
          "--benchmark_enable_random_interleaving=true", "--benchmark_report_aggregates_only=true"}) {
        const std::string_view text = flag;
        if (!given(text.substr(0, text.find('=')))) {
            arguments.emplace_back(flag);
        }
    }
    std::vector<char*> pointers;
    for (std::string& a : arguments) {
        pointers.push_back(a.data());
    }
    int count = static_cast<int>(pointers.size());
    benchmark::Initialize(&count, pointers.data());
    if (benchmark::ReportUnrecognizedArguments(count, pointers.data())) {
        return 2;
    }

    // Profiles first: the floors need them, and they must outlive the benchmarks.
    static std::vector<Profile> profiles;
    for (const Kind& kind : Kinds()) {
        profiles.push_back(MeasureProfile(kind));
    }
    const Kind& allTerrains = KindNamed("animal-22");
    for (std::size_t k = 0; k < Kinds().size(); ++k) {
        const Kind& kind = Kinds()[k];
        benchmark::RegisterBenchmark(("session/" + kind.name).c_str(), SessionBenchmark, kind)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("floor/" + kind.name).c_str(), FloorBenchmark, profiles[k])
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("generators/animal-22", GeneratorBenchmark, allTerrains)
        ->Unit(benchmark::kMicrosecond);

    MedianCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    const double batch = static_cast<double>(BatchSize);
    const auto perEncounter = [&](const std::string& name) {
        const double median = collector.Median(name);
        return median < 0 ? median : median / batch;
    };
    std::vector<Row> rows;
    for (std::size_t k = 0; k < Kinds().size(); ++k) {
        const Kind& kind = Kinds()[k];
        rows.push_back(TimingRow("engine: " + kind.what + " (session)", perEncounter("session/" + kind.name),
                                 perEncounter("floor/" + kind.name), kind.target));
    }
    rows.push_back(TimingRow("engine: " + allTerrains.what + " (generators)",
                             perEncounter("generators/animal-22"), perEncounter("floor/animal-22"),
                             allTerrains.target));
    const Allocations counted{SessionAllocations(KindNamed("animal-1")), SessionAllocations(allTerrains),
                              GeneratorAllocations(allTerrains)};
    for (Row& row : AllocationRows(counted)) {
        rows.push_back(std::move(row));
    }

    std::printf("\nWhat one encounter does (the floor does the same draws and bytes):\n");
    for (std::size_t k = 0; k < Kinds().size(); ++k) {
        std::printf("  %-22s %8.1f draws %9.0f bytes\n", Kinds()[k].what.c_str(),
                    profiles[k].DrawsPerEncounter(), profiles[k].BytesPerEncounter());
    }
    std::printf("Heap allocations per encounter, repeated on one session or record:\n"
                "  session, 1 terrain %.1f; session, 22 terrains %.1f; generators, 22 terrains %.1f\n\n",
                counted.sessionOneTerrain, counted.sessionAllTerrains, counted.generatorsAllTerrains);
    PrintRows(rows, stdout, false);
    if (!rowsFile.empty()) {
        if (std::FILE* out = std::fopen(rowsFile.c_str(), "w")) {
            PrintRows(rows, out, true);
            std::fclose(out);
        }
    }
    return 0;
}
