# The INI layer that the simulated host answers the profile calls with,
# its unit tests, and the probe the Wine differential check runs.
add_library(brassfit_profile STATIC ${PROJECT_SOURCE_DIR}/sim/profile/profile_ini.cpp)
target_compile_features(brassfit_profile PUBLIC cxx_std_17)

if(NOT TARGET GTest::gtest_main)
    find_package(GTest REQUIRED)
endif()
add_executable(profile_ini_test ${PROJECT_SOURCE_DIR}/tests/profile/profile_ini_test.cpp)
target_link_libraries(profile_ini_test PRIVATE brassfit_profile GTest::gtest_main)
add_test(NAME profile_ini_test COMMAND profile_ini_test)

# The strings the cases (and scenario files) are written in.
add_executable(profile_case_strings_test ${PROJECT_SOURCE_DIR}/tests/profile/case_strings_test.cpp)
target_link_libraries(profile_case_strings_test PRIVATE GTest::gtest_main)
add_test(NAME profile_case_strings_test COMMAND profile_case_strings_test)

add_executable(profile_probe_native ${PROJECT_SOURCE_DIR}/tests/profile/profile_probe_native.cpp)
target_link_libraries(profile_probe_native PRIVATE brassfit_profile)
# The case runner reads strings with the scenario files' lexer.

# For the ctest that runs the differential check with both probes.
set(BRASSFIT_PROFILE_COMPARE_SCRIPT ${PROJECT_SOURCE_DIR}/tests/profile/compare_under_wine.sh)
set(BRASSFIT_PROFILE_CASES_DIR ${PROJECT_SOURCE_DIR}/tests/profile/cases)
