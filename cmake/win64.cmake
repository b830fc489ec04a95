# Brassfit.asi: the 64-bit Windows DLL players install.

# clang-cl or Visual Studio: the same DLL in MSVC's dialect, and nothing else
# (the stand-in hosts and probes are MinGW programs).
if(MSVC)
    include(${PROJECT_SOURCE_DIR}/cmake/win64_msvc.cmake)
    return()
endif()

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
# and the DLL carries no C++ runtime. No -ffunction-sections: each function
# in a section of its own is padded to 16 bytes, which costs more than the
# few unused functions it would let the link drop. No -fdata-sections: for
# PE targets it puts zero-initialised variables (the 4 KB key table) into
# .data, on disk. No loop may become a call to memcpy or memset: the DLL's
# own are loops. The source folder is mapped away, so where the tree was
# checked out leaves no trace in the DLL. -O2, as a release build is: the
# frame is what players feel, and the DLL stays small at it.
target_compile_options(brassfit_objects PRIVATE -O2 -Wall -Wextra -Werror -ffp-contract=off
    -fno-exceptions -fno-rtti -fno-tree-loop-distribute-patterns -ffile-prefix-map=${PROJECT_SOURCE_DIR}/=)

enable_language(RC)
configure_file(${PROJECT_SOURCE_DIR}/src/platform/version.rc.in ${CMAKE_CURRENT_BINARY_DIR}/version.rc @ONLY)
set(BRASSFIT_RESOURCES ${CMAKE_CURRENT_BINARY_DIR}/version.rc)

# The plugin's objects are C++, so CMake would hand the C++ compiler's own
# libraries to the DLL's link; it needs none of them, and every other
# program of this build is linked by the C++ driver, which adds them itself.
set(CMAKE_CXX_IMPLICIT_LINK_LIBRARIES "")
set(CMAKE_CXX_IMPLICIT_LINK_DIRECTORIES "")
add_library(brassfit SHARED $<TARGET_OBJECTS:brassfit_objects> ${BRASSFIT_RESOURCES})
add_dependencies(brassfit brassfit_shv_implib)
set_target_properties(brassfit PROPERTIES PREFIX "" OUTPUT_NAME Brassfit SUFFIX ".asi" LINKER_LANGUAGE C)
# No C runtime and no start-up files: the image is the plugin's objects and
# its imports, and the loader calls the plugin's own DllMain first. No time
# stamp in the headers, so one commit builds to the same bytes. The link map
# shows the DLL checks what went in and where the entry is.
target_link_options(brassfit PRIVATE
    -nostdlib -s
    -Wl,--entry=DllMain
    -Wl,--no-insert-timestamp
    -Wl,--gc-sections
    -Wl,--exclude-all-symbols
    -Wl,--dynamicbase -Wl,--nxcompat -Wl,--high-entropy-va
    -Wl,-Map=${CMAKE_CURRENT_BINARY_DIR}/Brassfit.map)
target_link_libraries(brassfit PRIVATE ${BRASSFIT_SHV_IMPLIB} kernel32)

include(${PROJECT_SOURCE_DIR}/cmake/profile_win64.cmake)
include(${PROJECT_SOURCE_DIR}/cmake/wine_win64.cmake)

# The version as the release packaging reads it.
file(WRITE ${CMAKE_BINARY_DIR}/brassfit-version.txt "${PROJECT_VERSION}\n")
