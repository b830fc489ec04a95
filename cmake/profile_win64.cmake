# Probe that runs the profile cases against the real Windows calls; it runs
# under Wine, so it carries its C and C++ runtimes inside.
add_executable(profile_probe_win ${PROJECT_SOURCE_DIR}/tests/profile/profile_probe_win.cpp)
target_compile_features(profile_probe_win PRIVATE cxx_std_17)
# The case runner reads strings with the scenario files' lexer.
target_link_options(profile_probe_win PRIVATE -static)
