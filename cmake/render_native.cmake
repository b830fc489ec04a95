# The frame renderer (Cairo, DejaVu faces through fontconfig), its pixel
# tests and the preview command that turns scenario frames into pictures.
find_package(PkgConfig REQUIRED)
pkg_check_modules(BRASSFIT_CAIRO REQUIRED IMPORTED_TARGET cairo cairo-ft cairo-png fontconfig)

add_library(brassfit_render STATIC
    ${PROJECT_SOURCE_DIR}/sim/render/fonts.cpp
    ${PROJECT_SOURCE_DIR}/sim/render/frame_render.cpp)
target_include_directories(brassfit_render PUBLIC ${PROJECT_SOURCE_DIR}/sim/render ${PROJECT_SOURCE_DIR}/sim)
target_compile_options(brassfit_render PRIVATE ${BRASSFIT_WARNINGS} ${BRASSFIT_SANITIZER_FLAGS})
target_link_libraries(brassfit_render PUBLIC PkgConfig::BRASSFIT_CAIRO)

brassfit_host_executable(brassfit_render_tests
    ${PROJECT_SOURCE_DIR}/tests/render/render_test.cpp)
target_include_directories(brassfit_render_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(brassfit_render_tests PRIVATE brassfit_render GTest::gtest GTest::gtest_main)
gtest_discover_tests(brassfit_render_tests DISCOVERY_MODE PRE_TEST)
