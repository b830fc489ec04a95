# Robustness: fuzz targets and their corpus replay, the soak, keyboard events
# from a second thread under ThreadSanitizer, and the benchmarks.
#
# BRASSFIT_ROBUSTNESS picks what a build folder is for:
#   (empty)  the ordinary sim build: corpus replay, short soak, and the
#            ctest that builds and runs the TSan folder
#   fuzz     libFuzzer targets (clang; make fuzz configures build/fuzz)
#   tsan     the threads test under ThreadSanitizer (build/tsan)
#   perf     optimized, no sanitizer: full soak and benchmarks (build/perf)
set(BRASSFIT_ROBUSTNESS "" CACHE STRING "What this build folder is for: empty, fuzz, tsan or perf")
set(BRASSFIT_TSAN_DIR "${PROJECT_SOURCE_DIR}/build/tsan" CACHE PATH "Build folder of the ThreadSanitizer run")

set(BRASSFIT_FUZZ_DIR ${PROJECT_SOURCE_DIR}/tests/fuzz)

function(brassfit_robustness_includes name)
endfunction()

if(BRASSFIT_ROBUSTNESS STREQUAL "fuzz")
    # clang has no unique symbols to switch off, and no flag for it.
    get_target_property(options brassfit_sim COMPILE_OPTIONS)
    list(REMOVE_ITEM options -fno-gnu-unique)
    set_target_properties(brassfit_sim PROPERTIES COMPILE_OPTIONS "${options}")
    # The plugin and the INI layer get coverage; the targets link the fuzzer's main.
    target_compile_options(brassfit_sim PRIVATE -fsanitize=fuzzer-no-link)
    target_compile_options(brassfit_profile PRIVATE -fsanitize=fuzzer-no-link)
    foreach(target IN ITEMS host settings)
        brassfit_host_executable(fuzz_${target} ${BRASSFIT_FUZZ_DIR}/fuzz_${target}.cpp)
        brassfit_robustness_includes(fuzz_${target})
        target_compile_options(fuzz_${target} PRIVATE -fsanitize=fuzzer)
        target_link_options(fuzz_${target} PRIVATE -fsanitize=fuzzer)
    endforeach()

elseif(BRASSFIT_ROBUSTNESS STREQUAL "tsan")
    set(BRASSFIT_TSAN_FLAGS -fsanitize=thread -fno-omit-frame-pointer -g)
    foreach(target IN ITEMS brassfit_sim brassfit_simhost brassfit_profile)
        target_compile_options(${target} PRIVATE ${BRASSFIT_TSAN_FLAGS})
    endforeach()
    target_link_options(brassfit_sim PRIVATE -fsanitize=thread)
    brassfit_host_executable(brassfit_threads ${PROJECT_SOURCE_DIR}/tests/threads/threads_main.cpp)
    target_compile_options(brassfit_threads PRIVATE ${BRASSFIT_TSAN_FLAGS})
    target_link_options(brassfit_threads PRIVATE -fsanitize=thread)

elseif(BRASSFIT_ROBUSTNESS STREQUAL "perf")
    brassfit_host_executable(brassfit_soak ${PROJECT_SOURCE_DIR}/tests/soak/soak_main.cpp)
    brassfit_robustness_includes(brassfit_soak)

    # A stand-in plugin that replays recorded native calls with no logic of
    # its own: the floor each benchmark frame is compared with.
    add_library(brassfit_replay SHARED ${PROJECT_SOURCE_DIR}/bench/replay_plugin.cpp)
    target_compile_options(brassfit_replay PRIVATE ${BRASSFIT_WARNINGS} -fno-gnu-unique)
    set_target_properties(brassfit_replay PROPERTIES CXX_VISIBILITY_PRESET hidden)

    find_package(benchmark REQUIRED)
    foreach(program IN ITEMS brassfit_bench brassfit_bench_count)
        brassfit_host_executable(${program} ${PROJECT_SOURCE_DIR}/bench/${program}.cpp
                                 ${PROJECT_SOURCE_DIR}/bench/scenarios.cpp)
        target_compile_definitions(${program} PRIVATE BRASSFIT_REPLAY_PLUGIN_PATH="$<TARGET_FILE:brassfit_replay>"
                                                      BRASSFIT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
        add_dependencies(${program} brassfit_replay)
    endforeach()
    target_link_libraries(brassfit_bench PRIVATE benchmark::benchmark)

else()
    # Ordinary sim build (ASan + UBSan): what make test runs.
    foreach(target IN ITEMS host settings)
        brassfit_host_executable(fuzz_${target}_replay ${BRASSFIT_FUZZ_DIR}/fuzz_${target}.cpp
                                 ${BRASSFIT_FUZZ_DIR}/replay_main.cpp)
        brassfit_robustness_includes(fuzz_${target}_replay)
        add_test(NAME fuzz_corpus_${target}
                 COMMAND fuzz_${target}_replay ${BRASSFIT_FUZZ_DIR}/corpus/${target})
    endforeach()

    brassfit_host_executable(brassfit_soak ${PROJECT_SOURCE_DIR}/tests/soak/soak_main.cpp)
    brassfit_robustness_includes(brassfit_soak)
    brassfit_host_executable(heap_measure_test ${PROJECT_SOURCE_DIR}/tests/soak/heap_measure_test.cpp)
    target_link_libraries(heap_measure_test PRIVATE GTest::gtest GTest::gtest_main)
    gtest_discover_tests(heap_measure_test DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT ${BRASSFIT_TEST_TIMEOUT})
    add_test(NAME soak_short COMMAND brassfit_soak --frames 100000 --seed 7)
    # 14 s here.
    set_tests_properties(soak_short PROPERTIES TIMEOUT 120)

    add_test(NAME threads_under_tsan
             COMMAND bash ${PROJECT_SOURCE_DIR}/tests/threads/run_tsan.sh ${BRASSFIT_TSAN_DIR})
    # It builds its ThreadSanitizer folder first, from scratch on a fresh machine: 15 s here with the build.
    set_tests_properties(threads_under_tsan PROPERTIES TIMEOUT 300)
endif()
