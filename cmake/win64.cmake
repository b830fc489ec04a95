# Brassfit.asi: the 64-bit Windows DLL players install.

find_program(BRASSFIT_DLLTOOL NAMES x86_64-w64-mingw32-dlltool REQUIRED)

# Import library for ScriptHookV.dll, made from our own list of its exports.
set(BRASSFIT_SHV_IMPLIB ${CMAKE_CURRENT_BINARY_DIR}/libScriptHookV.a)
add_custom_command(
    OUTPUT ${BRASSFIT_SHV_IMPLIB}
    COMMAND ${BRASSFIT_DLLTOOL} -d ${PROJECT_SOURCE_DIR}/src/platform/scripthookv.def -l ${BRASSFIT_SHV_IMPLIB}
    DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/scripthookv.def
    COMMENT "Import library for ScriptHookV.dll")
add_custom_target(brassfit_shv_implib DEPENDS ${BRASSFIT_SHV_IMPLIB})

# Compiled once; the DLL links these objects, and the clock check reads them.
add_library(brassfit_objects OBJECT ${BRASSFIT_PLUGIN_SOURCES})
# No exceptions and no RTTI: nothing may unwind onto the host's script fiber,
# and the DLL carries no C++ runtime. No -fdata-sections: for PE targets it
# puts zero-initialised variables (the 4 KB key table) into .data, on disk.
# The source folder is mapped away, so where the tree was checked out leaves
# no trace in the DLL.
target_compile_options(brassfit_objects PRIVATE -Os -Wall -Wextra -Werror -ffp-contract=off -ffunction-sections
    -fno-exceptions -fno-rtti -ffile-prefix-map=${PROJECT_SOURCE_DIR}/=)

enable_language(RC)
configure_file(${PROJECT_SOURCE_DIR}/src/platform/version.rc.in ${CMAKE_CURRENT_BINARY_DIR}/version.rc @ONLY)
set(BRASSFIT_RESOURCES ${CMAKE_CURRENT_BINARY_DIR}/version.rc)

add_library(brassfit SHARED $<TARGET_OBJECTS:brassfit_objects> ${BRASSFIT_RESOURCES})
add_dependencies(brassfit brassfit_shv_implib)
# Linked by the C driver, so no libstdc++ comes in: the plugin needs none of it.
set_target_properties(brassfit PROPERTIES PREFIX "" OUTPUT_NAME Brassfit SUFFIX ".asi" LINKER_LANGUAGE C)
# No time stamp in the headers, so one commit builds to the same bytes.
target_link_options(brassfit PRIVATE
    -static -static-libgcc -s
    -Wl,--no-insert-timestamp
    -Wl,--gc-sections
    -Wl,--exclude-all-symbols
    -Wl,--dynamicbase -Wl,--nxcompat -Wl,--high-entropy-va)
target_link_libraries(brassfit PRIVATE ${BRASSFIT_SHV_IMPLIB})

include(${PROJECT_SOURCE_DIR}/cmake/profile_win64.cmake)
include(${PROJECT_SOURCE_DIR}/cmake/wine_win64.cmake)

# The version as the release packaging reads it.
file(WRITE ${CMAKE_BINARY_DIR}/brassfit-version.txt "${PROJECT_VERSION}\n")
