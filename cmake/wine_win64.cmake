# The stand-in host that runs the built Brassfit.asi in a real Windows process
# (under Wine on the build machine): a ScriptHookV.dll of our own that exports
# the eight decorated names the plugin imports, and brassfit-standin.exe,
# which loads the plugin beside it and runs the scenario corpus against it
# with the same parser, executor and World as the simulated host.

set(BRASSFIT_STANDIN_WARNINGS -Wall -Wextra -Werror)

add_library(standin_scripthookv SHARED
    ${PROJECT_SOURCE_DIR}/sim/standin/scripthookv.cpp
    ${PROJECT_SOURCE_DIR}/sim/standin/scripthookv.def)
set_target_properties(standin_scripthookv PROPERTIES PREFIX "" OUTPUT_NAME ScriptHookV SUFFIX ".dll")
target_compile_options(standin_scripthookv PRIVATE ${BRASSFIT_STANDIN_WARNINGS})
target_link_options(standin_scripthookv PRIVATE -static -static-libgcc -static-libstdc++)

include(${PROJECT_SOURCE_DIR}/cmake/scenario_sources.cmake)
include(${PROJECT_SOURCE_DIR}/cmake/game_labels.cmake)
add_executable(brassfit-standin
    ${PROJECT_SOURCE_DIR}/sim/standin/standin_main.cpp
    ${PROJECT_SOURCE_DIR}/sim/standin/standin_host.cpp
    ${BRASSFIT_SCENARIO_SOURCES}
    ${PROJECT_SOURCE_DIR}/sim/host_core.cpp
    ${PROJECT_SOURCE_DIR}/sim/text_commands.cpp
    ${PROJECT_SOURCE_DIR}/sim/frame_reader.cpp
    ${PROJECT_SOURCE_DIR}/sim/native_call.cpp
    ${PROJECT_SOURCE_DIR}/sim/world.cpp
    ${BRASSFIT_GAME_LABEL_SOURCES}
    ${PROJECT_SOURCE_DIR}/sim/shop_data.cpp
    ${PROJECT_SOURCE_DIR}/sim/native_table.cpp)
target_compile_options(brassfit-standin PRIVATE ${BRASSFIT_STANDIN_WARNINGS})
target_link_options(brassfit-standin PRIVATE -static)
# Built with the plugin, so the cross build folder holds all three.
add_dependencies(brassfit-standin brassfit standin_scripthookv)

# A plugin that breaks one host rule per mode, to show the stand-in catches each.
add_library(brassfit_liar SHARED
    ${PROJECT_SOURCE_DIR}/sim/liar_plugin.cpp
    ${PROJECT_SOURCE_DIR}/src/core/natives.cpp)
add_dependencies(brassfit_liar brassfit_shv_implib)
set_target_properties(brassfit_liar PROPERTIES PREFIX "" OUTPUT_NAME liar-plugin SUFFIX ".dll")
target_compile_options(brassfit_liar PRIVATE ${BRASSFIT_STANDIN_WARNINGS})
target_link_options(brassfit_liar PRIVATE -static -static-libgcc -static-libstdc++)
target_link_libraries(brassfit_liar PRIVATE ${BRASSFIT_SHV_IMPLIB})
add_dependencies(brassfit-standin brassfit_liar)
