# The portable scenario code that both hosts build: lexer, parser, executor,
# frame checks, settings read-back, frame view and the corpus runner.
set(BRASSFIT_SCENARIO_SOURCES
    ${PROJECT_SOURCE_DIR}/sim/scenario/scenario_lexer.cpp
    ${PROJECT_SOURCE_DIR}/sim/scenario/scenario_parser.cpp
    ${PROJECT_SOURCE_DIR}/sim/scenario/scenario_executor.cpp
    ${PROJECT_SOURCE_DIR}/sim/scenario/frame_checks.cpp
    ${PROJECT_SOURCE_DIR}/sim/scenario/settings_readback.cpp
    ${PROJECT_SOURCE_DIR}/sim/scenario/frame_view.cpp
    ${PROJECT_SOURCE_DIR}/sim/scenario/runner.cpp)
