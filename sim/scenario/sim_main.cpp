// brassfit-scenarios: runs scenario files against the simulated host.
#include <iostream>

#include "sim/scenario/runner.h"
#include "sim/scenario/sim_scenario_host.h"

int main(int argc, char** argv) {
    return scenario::runnerMain(
        argc, argv, [] { return std::unique_ptr<scenario::Host>(new scenario::SimScenarioHost()); }, std::cout,
        std::cerr);
}
