// Wall-clock cost per frame (and per key event) of the plugin in the
// simulated host, next to its floor: the same native calls replayed with no
// plugin logic, measured in the same run. Only the step itself is timed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include "bench/scenarios.h"

namespace {

// The recorded step of each scenario, for its floor.
std::map<Scenario, StepRecord> records;

void measure(benchmark::State& state, Bench& bench) {
    for (auto _ : state) {
        bench.prepare();
        const auto start = std::chrono::steady_clock::now();
        bench.step();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}

// Keeps each benchmark's time per step, to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> nanoseconds;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                nanoseconds[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    for (Scenario scenario : allScenarios()) {
        records[scenario] = recordStep(scenario);
        const std::string name = scenarioName(scenario);
        benchmark::RegisterBenchmark(("plugin/" + name).c_str(),
                                     [scenario](benchmark::State& state) {
                                         auto bench = pluginBench(scenario);
                                         measure(state, *bench);
                                     })
            ->UseManualTime()
            ->Unit(benchmark::kNanosecond);
        benchmark::RegisterBenchmark(("floor/" + name).c_str(),
                                     [scenario](benchmark::State& state) {
                                         auto bench = floorBench(scenario, records[scenario]);
                                         measure(state, *bench);
                                     })
            ->UseManualTime()
            ->Unit(benchmark::kNanosecond);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%-56s %8s %9s %7s %12s %12s %7s\n", "step", "natives", "settings", "allocs", "plugin ns", "floor ns",
                "ratio");
    for (Scenario scenario : allScenarios()) {
        const std::string name = scenarioName(scenario);
        const double plugin = reporter.nanoseconds["plugin/" + name];
        const double floor = reporter.nanoseconds["floor/" + name];
        const StepRecord& record = records[scenario];
        std::printf("%-56s %8zu %9zu %7llu %12.0f %12.0f %7.2f\n", scenarioTitle(scenario), record.natives.size(),
                    record.settingsCalls.size(), static_cast<unsigned long long>(record.allocations), plugin, floor,
                    floor > 0 ? plugin / floor : 0.0);
    }
    benchmark::Shutdown();
    return 0;
}
