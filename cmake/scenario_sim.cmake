# Scenarios: the parser and executor shared by both hosts, the adapter over
# the simulated host, and brassfit-scenarios, which runs the scenario
# corpus against the plugin built as a shared object.

# Lexer, parser, executor, frame checks and runner (portable), plus the
# simulated host's adapter. A program that links it is a host program
# (brassfit_host_executable): the adapter's SimHost comes from the objects
# that function adds.
include(${PROJECT_SOURCE_DIR}/cmake/scenario_sources.cmake)
add_library(brassfit_scenario STATIC
    ${BRASSFIT_SCENARIO_SOURCES}
    ${PROJECT_SOURCE_DIR}/sim/scenario/sim_scenario_host.cpp)
target_compile_options(brassfit_scenario PRIVATE ${BRASSFIT_WARNINGS} ${BRASSFIT_SANITIZER_FLAGS})

brassfit_host_executable(brassfit-scenarios ${PROJECT_SOURCE_DIR}/sim/scenario/sim_main.cpp)
target_link_libraries(brassfit-scenarios PRIVATE brassfit_scenario)

# One ctest per scenario file, scenarios_native/NAME for NAME.scn, so a failure
# names its file and the files run side by side; a file added is picked up
# at the next build. Each runs in seconds, under the default timeout.
set(BRASSFIT_SCENARIO_DIR ${PROJECT_SOURCE_DIR}/tests/scenarios)
file(GLOB BRASSFIT_SCENARIO_FILES CONFIGURE_DEPENDS ${BRASSFIT_SCENARIO_DIR}/*.scn)
if(NOT BRASSFIT_SCENARIO_FILES)
    message(FATAL_ERROR "no *.scn files in ${BRASSFIT_SCENARIO_DIR}")
endif()
foreach(file IN LISTS BRASSFIT_SCENARIO_FILES)
    get_filename_component(stem ${file} NAME_WE)
    add_test(NAME scenarios_native/${stem} COMMAND brassfit-scenarios ${file})
endforeach()

# The host's rules, each broken by the liar plugin (sim/liar_plugin.cpp) built
# for this host: the same scenarios the stand-in must catch under Wine.
add_library(brassfit_liar_sim SHARED ${PROJECT_SOURCE_DIR}/sim/liar_plugin.cpp ${PROJECT_SOURCE_DIR}/src/core/natives.cpp)
target_compile_options(brassfit_liar_sim PRIVATE ${BRASSFIT_WARNINGS} ${BRASSFIT_SANITIZER_FLAGS} -fno-gnu-unique)
target_link_options(brassfit_liar_sim PRIVATE ${BRASSFIT_SANITIZER_FLAGS})
set_target_properties(brassfit_liar_sim PROPERTIES CXX_VISIBILITY_PRESET hidden)
add_test(NAME sim_catches_rule_breaks COMMAND brassfit-scenarios ${PROJECT_SOURCE_DIR}/tests/hosts/honesty.scn)
set_tests_properties(sim_catches_rule_breaks PROPERTIES
    ENVIRONMENT BRASSFIT_SIM_PLUGIN=$<TARGET_FILE:brassfit_liar_sim>)
# A plugin caught in a loop inside one frame: the host ends the process at
# call 100,001 of the frame, which it names, and the natives count among them.
add_test(NAME sim_stops_a_plugin_looping_in_a_frame
         COMMAND bash ${PROJECT_SOURCE_DIR}/tests/hosts/check_runaway_stop.sh $<TARGET_FILE:brassfit-scenarios>
                 ${PROJECT_SOURCE_DIR}/tests/hosts/runaway.scn)
set_tests_properties(sim_stops_a_plugin_looping_in_a_frame PROPERTIES
    ENVIRONMENT BRASSFIT_SIM_PLUGIN=$<TARGET_FILE:brassfit_liar_sim>)
