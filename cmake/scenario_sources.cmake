# The portable scenario code that both hosts build: lexer, parser, executor,
# frame checks, settings read-back and the corpus runner. They read frames
# through sim/frame_reader.cpp, which each host builds with its own objects.
set(BRASSFIT_SCENARIO_SOURCES
    ${PROJECT_SOURCE_DIR}/sim/scenario/scenario_lexer.cpp
    ${PROJECT_SOURCE_DIR}/sim/scenario/scenario_parser.cpp
    ${PROJECT_SOURCE_DIR}/sim/scenario/scenario_executor.cpp
    ${PROJECT_SOURCE_DIR}/sim/scenario/frame_checks.cpp
    ${PROJECT_SOURCE_DIR}/sim/scenario/settings_readback.cpp
    ${PROJECT_SOURCE_DIR}/sim/scenario/runner.cpp)
