# The frame renderer (Cairo, DejaVu faces through fontconfig), its pixel
# tests and the preview command that turns scenario frames into pictures.
find_package(PkgConfig REQUIRED)
pkg_check_modules(BRASSFIT_CAIRO REQUIRED IMPORTED_TARGET cairo cairo-ft cairo-png fontconfig)

add_library(brassfit_render STATIC
    ${PROJECT_SOURCE_DIR}/sim/render/fonts.cpp
    ${PROJECT_SOURCE_DIR}/sim/render/frame_render.cpp)
target_compile_options(brassfit_render PRIVATE ${BRASSFIT_WARNINGS} ${BRASSFIT_SANITIZER_FLAGS})
target_link_libraries(brassfit_render PUBLIC PkgConfig::BRASSFIT_CAIRO)

brassfit_host_executable(brassfit_render_tests
    ${PROJECT_SOURCE_DIR}/tests/render/render_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/render/languages_test.cpp)
target_link_libraries(brassfit_render_tests PRIVATE brassfit_render GTest::gtest GTest::gtest_main)
gtest_discover_tests(brassfit_render_tests DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
                     PROPERTIES TIMEOUT ${BRASSFIT_TEST_TIMEOUT})

# The preview runs scenarios, so it comes with them.
if(TARGET brassfit_scenario)
    brassfit_host_executable(brassfit-preview
        ${PROJECT_SOURCE_DIR}/tools/preview/preview_main.cpp
        ${PROJECT_SOURCE_DIR}/tools/preview/session.cpp)
    target_link_libraries(brassfit-preview PRIVATE brassfit_scenario brassfit_render)
    # The demo session with the renderer's metrics: its expectations hold and its pictures get written.
    add_test(NAME demo_session_preview
             COMMAND brassfit-preview ${PROJECT_SOURCE_DIR}/demo/menu_session.scn --story
                     --sheet ${CMAKE_BINARY_DIR}/demo-test/sheet.png
                     --frame grip-attached --out ${CMAKE_BINARY_DIR}/demo-test/grip-attached.png)
    # The README's pictures in three languages: their messages are what they show.
    foreach(language IN ITEMS german russian japanese)
        add_test(NAME demo_languages_preview_${language}
                 COMMAND brassfit-preview ${PROJECT_SOURCE_DIR}/demo/menu_languages.scn --scenario menu-in/${language}
                         --frame named --out ${CMAKE_BINARY_DIR}/demo-test/menu-${language}.png)
    endforeach()
    # The finish's pictures: the nine rows and a Mk II tint's name, in English and in Russian.
    foreach(language IN ITEMS english russian)
        add_test(NAME demo_finish_preview_${language}
                 COMMAND brassfit-preview ${PROJECT_SOURCE_DIR}/demo/menu_finish.scn --scenario finish-in/${language}
                         --frame tint --out ${CMAKE_BINARY_DIR}/demo-test/menu-finish-${language}.png)
    endforeach()
    # A Mk II's upgrades: the eleven rows, a brake on and a camo colour's name, in English and in Japanese.
    foreach(language IN ITEMS english japanese)
        add_test(NAME demo_upgrades_preview_${language}
                 COMMAND brassfit-preview ${PROJECT_SOURCE_DIR}/demo/menu_upgrades.scn --scenario upgrades-in/${language}
                         --frame colour --out ${CMAKE_BINARY_DIR}/demo-test/menu-upgrades-${language}.png)
    endforeach()
    # The rows that fit: a plain pistol's dim rows in English, a Mk II carbine with none dim in Russian.
    add_test(NAME demo_dim_preview_english
             COMMAND brassfit-preview ${PROJECT_SOURCE_DIR}/demo/menu_dim.scn --scenario dim-pistol
                     --frame dim --out ${CMAKE_BINARY_DIR}/demo-test/menu-dim-english.png)
    add_test(NAME demo_dim_preview_russian
             COMMAND brassfit-preview ${PROJECT_SOURCE_DIR}/demo/menu_dim.scn --scenario dim-carbine-in-russian
                     --frame colour --out ${CMAKE_BINARY_DIR}/demo-test/menu-dim-russian.png)
endif()
