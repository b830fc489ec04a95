# The sim build (Linux): the plugin as a shared object for the simulated host, the
# host itself and the tests.

option(BRASSFIT_SANITIZE "Build the simulated host and its tests with AddressSanitizer and UndefinedBehaviorSanitizer" ON)
set(BRASSFIT_WIN64_DIR "" CACHE PATH "Cross build folder holding Brassfit.asi, for the tests of the DLL")
set(BRASSFIT_CLANG_CL_DIR "" CACHE PATH "clang-cl build folder holding its Brassfit.asi, tested like the MinGW one")

enable_testing()
find_package(GTest REQUIRED)
find_package(Threads REQUIRED)

# A test that hangs fails within minutes, not at CI's limit: each has a
# timeout a few times its run under make test here (-j3, sanitizers on).
# A minute is the least, for the many that take a second or two; a test with
# more to do (a soak, a build of its own, Wine's boot) sets its own beside it.
# Every test added without one gets this at the end of this file, and the
# GoogleTest cases where they are discovered.
set(BRASSFIT_TEST_TIMEOUT 60)

set(BRASSFIT_WARNINGS -Wall -Wextra -Werror)
if(BRASSFIT_SANITIZE)
    set(BRASSFIT_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
else()
    set(BRASSFIT_SANITIZER_FLAGS)
endif()

include(${PROJECT_SOURCE_DIR}/cmake/profile_sim.cmake)
# The INI layer and everything linked with it run under the same sanitizers.
target_compile_options(brassfit_profile PUBLIC ${BRASSFIT_SANITIZER_FLAGS})
target_link_options(brassfit_profile PUBLIC ${BRASSFIT_SANITIZER_FLAGS})

# The plugin, exactly as the DLL is built from it. Its platform imports stay
# undefined here and bind to the host program that loads it.
add_library(brassfit_sim SHARED ${BRASSFIT_PLUGIN_SOURCES} sim/plugin_probe.cpp)
target_compile_options(brassfit_sim PRIVATE ${BRASSFIT_WARNINGS} ${BRASSFIT_SANITIZER_FLAGS} -ffp-contract=off -fno-gnu-unique)
target_link_options(brassfit_sim PRIVATE ${BRASSFIT_SANITIZER_FLAGS})
set_target_properties(brassfit_sim PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)

# The simulated host. Its seam functions are only called by the plugin's
# shared object, so it is linked as objects, not as an archive.
include(${PROJECT_SOURCE_DIR}/cmake/game_labels.cmake)
add_library(brassfit_simhost OBJECT
    ${BRASSFIT_GAME_LABEL_SOURCES}
    sim/native_table.cpp
    sim/text_commands.cpp
    sim/frame_reader.cpp
    sim/native_call.cpp
    sim/world.cpp
    sim/shop_data.cpp
    sim/alloc_counter.cpp
    sim/host_core.cpp
    sim/sim_host.cpp)
target_compile_options(brassfit_simhost PRIVATE ${BRASSFIT_WARNINGS} ${BRASSFIT_SANITIZER_FLAGS})
target_compile_definitions(brassfit_simhost PRIVATE BRASSFIT_SIM_PLUGIN_PATH="$<TARGET_FILE:brassfit_sim>")
add_dependencies(brassfit_simhost brassfit_sim)

# A host program: simulated host objects, exported seam functions.
function(brassfit_host_executable name)
    add_executable(${name} ${ARGN} $<TARGET_OBJECTS:brassfit_simhost>)
    target_compile_options(${name} PRIVATE ${BRASSFIT_WARNINGS} ${BRASSFIT_SANITIZER_FLAGS})
    target_link_options(${name} PRIVATE ${BRASSFIT_SANITIZER_FLAGS})
    set_target_properties(${name} PROPERTIES ENABLE_EXPORTS ON)
    target_link_libraries(${name} PRIVATE brassfit_profile ${CMAKE_DL_LIBS} Threads::Threads)
endfunction()

brassfit_host_executable(brassfit_tests
    tests/spine_test.cpp
    tests/attachments_test.cpp
    tests/discovery_test.cpp
    tests/status_test.cpp
    tests/settings_test.cpp
    tests/menu_line_test.cpp
    tests/menu_test.cpp
    tests/fixed_text_test.cpp
    tests/memory_test.cpp
    tests/compiler_test.cpp
    tests/frame_reader_test.cpp
    tests/language_test.cpp
    tests/log_test.cpp
    tests/finish_test.cpp
    tests/world_test.cpp
    tests/upgrades_test.cpp
    tests/dim_rows_test.cpp)
target_link_libraries(brassfit_tests PRIVATE GTest::gtest GTest::gtest_main)
target_compile_definitions(brassfit_tests PRIVATE BRASSFIT_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                                  BRASSFIT_VERSION="${PROJECT_VERSION}")
include(GoogleTest)
gtest_discover_tests(brassfit_tests DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
                     PROPERTIES TIMEOUT ${BRASSFIT_TEST_TIMEOUT})

# The docs against the plugin: the players' settings tables against the keys it
# reads at load, and every link and picture of the Markdown pages.
brassfit_host_executable(brassfit_docs_tests tests/docs/settings_tables_test.cpp tests/docs/links_test.cpp)
target_link_libraries(brassfit_docs_tests PRIVATE GTest::gtest GTest::gtest_main)
target_compile_definitions(brassfit_docs_tests PRIVATE BRASSFIT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
gtest_discover_tests(brassfit_docs_tests DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
                     PROPERTIES TIMEOUT ${BRASSFIT_TEST_TIMEOUT})

# A literal longer than its text's capacity does not compile; one that fits does.
set(BRASSFIT_LITERAL_CHECK ${CMAKE_CXX_COMPILER} -std=c++17 -fsyntax-only -I${PROJECT_SOURCE_DIR}
    ${PROJECT_SOURCE_DIR}/tests/compile/too_long_literals.cpp)
add_test(NAME literals_that_fit_compile COMMAND ${BRASSFIT_LITERAL_CHECK})
foreach(case IN ITEMS CAPTION STATUS APPEND)
    add_test(NAME too_long_literal_refused_${case} COMMAND ${BRASSFIT_LITERAL_CHECK} -DTOO_LONG_${case})
    set_tests_properties(too_long_literal_refused_${case} PROPERTIES
        PASS_REGULAR_EXPRESSION "the literal is longer than the text can ever hold")
endforeach()

# The plugin's sources take nothing from a standard library but <stdint.h> and <stddef.h>.
add_test(NAME plugin_sources_include_no_library_header
         COMMAND bash ${PROJECT_SOURCE_DIR}/tests/compile/check_includes.sh ${PROJECT_SOURCE_DIR}/src)

# The folders of src/ stand in the order docs/code.md gives, no include goes up it,
# and no folder's units include each other around a circle; the fixture shows the
# check refusing both.
add_test(NAME plugin_includes_go_down_the_folders_order_without_a_circle
         COMMAND bash ${PROJECT_SOURCE_DIR}/tests/compile/check_layers.sh ${PROJECT_SOURCE_DIR}
                 ${PROJECT_SOURCE_DIR}/docs/code.md)
add_test(NAME folders_order_check_refuses_an_include_going_up_and_a_circle
         COMMAND bash ${PROJECT_SOURCE_DIR}/tests/compile/check_layers_bites.sh)

# Checks of the built DLL itself.
if(BRASSFIT_WIN64_DIR)
    add_test(NAME dll_is_a_real_plugin
             COMMAND bash ${PROJECT_SOURCE_DIR}/tests/dll/check_dll.sh ${BRASSFIT_WIN64_DIR})
    # The same DLL and release again from a copy of the sources elsewhere: the same bytes.
    add_test(NAME dll_and_release_are_reproducible
             COMMAND bash ${PROJECT_SOURCE_DIR}/tests/dll/check_reproducible.sh ${PROJECT_SOURCE_DIR}
                     ${BRASSFIT_WIN64_DIR} ${CMAKE_BINARY_DIR}/reproducible)
    # A serial build of the DLL from scratch: 17 s here.
    set_tests_properties(dll_and_release_are_reproducible PROPERTIES TIMEOUT 300)
    # The simulated INI layer against Wine's own profile functions, case by case.
    add_test(NAME profile_layer_matches_wines_profile_functions
             COMMAND bash ${BRASSFIT_PROFILE_COMPARE_SCRIPT} $<TARGET_FILE:profile_probe_native>
                     ${BRASSFIT_WIN64_DIR}/profile_probe_win.exe ${BRASSFIT_PROFILE_CASES_DIR})
    # Wine's boot, then each case under Wine one after another: 38 s here.
    set_tests_properties(profile_layer_matches_wines_profile_functions PROPERTIES TIMEOUT 300)
endif()

# The clang-cl DLL passes the same checks, and builds to the same bytes again.
if(BRASSFIT_CLANG_CL_DIR)
    add_test(NAME dll_clang_cl_is_a_real_plugin
             COMMAND bash ${PROJECT_SOURCE_DIR}/tests/dll/check_dll.sh ${BRASSFIT_CLANG_CL_DIR})
    add_test(NAME dll_clang_cl_is_reproducible
             COMMAND bash ${PROJECT_SOURCE_DIR}/tests/dll/check_reproducible.sh --dll-only ${PROJECT_SOURCE_DIR}
                     ${BRASSFIT_CLANG_CL_DIR} ${CMAKE_BINARY_DIR}/reproducible-clang-cl)
    set_tests_properties(dll_clang_cl_is_reproducible PROPERTIES TIMEOUT 300)
endif()

include(${PROJECT_SOURCE_DIR}/cmake/scenario_sim.cmake)
include(${PROJECT_SOURCE_DIR}/cmake/wine_sim.cmake)
include(${PROJECT_SOURCE_DIR}/cmake/render_sim.cmake)
include(${PROJECT_SOURCE_DIR}/cmake/languages_sim.cmake)
include(${PROJECT_SOURCE_DIR}/cmake/robustness_sim.cmake)

# Every test above that set no timeout of its own: BRASSFIT_TEST_TIMEOUT.
get_property(brassfit_registered_tests DIRECTORY PROPERTY TESTS)
foreach(test IN LISTS brassfit_registered_tests)
    get_test_property(${test} TIMEOUT timeout)
    if(NOT timeout)
        set_tests_properties(${test} PROPERTIES TIMEOUT ${BRASSFIT_TEST_TIMEOUT})
    endif()
endforeach()
