// Instruction counts per step, for callgrind: each scenario's plugin steps
// and then its floor's are collected on their own and dumped under their
// name; bench/run_bench.sh reads the dumps. Outside valgrind it only runs.
//
//   valgrind --tool=callgrind --collect-atstart=no brassfit_bench_count STEPS
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/scenarios.h"

namespace {

void collect(Bench& bench, int steps, const std::string& dumpName) {
    for (int i = 0; i < steps; ++i) {
        bench.prepare();
        CALLGRIND_TOGGLE_COLLECT;
        bench.step();
        CALLGRIND_TOGGLE_COLLECT;
    }
    CALLGRIND_DUMP_STATS_AT(dumpName.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const int steps = argc > 1 ? std::atoi(argv[1]) : 100;
    for (Scenario scenario : allScenarios()) {
        const StepRecord record = recordStep(scenario);
        std::printf("%s natives=%zu settings=%zu allocations=%llu\n", scenarioName(scenario), record.natives.size(),
                    record.settingsCalls.size(), static_cast<unsigned long long>(record.allocations));
        {
            auto bench = pluginBench(scenario);
            collect(*bench, steps, std::string("plugin ") + scenarioName(scenario));
        }
        auto floor = floorBench(scenario, record);
        collect(*floor, steps, std::string("floor ") + scenarioName(scenario));
    }
    return 0;
}
