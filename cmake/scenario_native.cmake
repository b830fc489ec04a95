# Scenarios: the parser and executor shared by both hosts, the adapter over
# the simulated host, and brassfit-scenarios, which runs the scenario
# corpus against the plugin built as a shared object.

# Parser, executor and runner (portable), plus the simulated host's adapter. A
# program that links it is a host program (brassfit_host_executable): the
# adapter's SimHost comes from the objects that function adds.
add_library(brassfit_scenario STATIC
    ${PROJECT_SOURCE_DIR}/sim/scenario/scenario.cpp
    ${PROJECT_SOURCE_DIR}/sim/scenario/runner.cpp
    ${PROJECT_SOURCE_DIR}/sim/scenario/sim_scenario_host.cpp)
target_include_directories(brassfit_scenario PUBLIC ${PROJECT_SOURCE_DIR}/sim/scenario ${PROJECT_SOURCE_DIR}/sim)
target_compile_options(brassfit_scenario PRIVATE ${BRASSFIT_WARNINGS} ${BRASSFIT_SANITIZER_FLAGS})

brassfit_host_executable(brassfit-scenarios ${PROJECT_SOURCE_DIR}/sim/scenario/sim_main.cpp)
target_link_libraries(brassfit-scenarios PRIVATE brassfit_scenario)

set(BRASSFIT_SCENARIO_DIR ${PROJECT_SOURCE_DIR}/tests/scenarios)
add_test(NAME scenarios_native COMMAND brassfit-scenarios ${BRASSFIT_SCENARIO_DIR})
