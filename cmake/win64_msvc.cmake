# Brassfit.asi in MSVC's dialect and ABI: clang-cl and lld-link on Linux
# (cmake/toolchain-clang-cl.cmake), or Visual Studio's cl and link on
# Windows. The same plugin objects as the MinGW build, under the same rules:
# no C or C++ runtime, no start-up code, no exceptions, no RTTI, the plugin's
# own DllMain as the entry point, the same imports.

# The DLL's flags are its own, whatever the configuration: a Debug build with
# CMake's defaults would bring runtime checks (/RTC1), debug information and
# a runtime library, none of which a DLL without a runtime can link.
set(CMAKE_C_FLAGS "")
set(CMAKE_CXX_FLAGS "")
foreach(config DEBUG RELEASE MINSIZEREL RELWITHDEBINFO)
    set(CMAKE_C_FLAGS_${config} "")
    set(CMAKE_CXX_FLAGS_${config} "")
    set(CMAKE_SHARED_LINKER_FLAGS_${config} "")
endforeach()
set(CMAKE_C_STANDARD_LIBRARIES "")
set(CMAKE_CXX_STANDARD_LIBRARIES "")
set(CMAKE_MSVC_DEBUG_INFORMATION_FORMAT "")

# Import libraries from the project's own definition files. The plugin calls
# ScriptHookV by plain C names and the host exports decorated C++ names;
# MinGW's import library maps one onto the other (scripthookv.def's "=="),
# the MSVC tools cannot, so here the import library lists the decorated
# names and the link binds each plain name to one (/ALTERNATENAME).
set(BRASSFIT_SHV_DEF ${PROJECT_SOURCE_DIR}/src/platform/scripthookv.def)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${BRASSFIT_SHV_DEF})
file(STRINGS ${BRASSFIT_SHV_DEF} brassfit_shv_aliases REGEX "^[A-Za-z0-9_]+ == [^ ]+$")
set(brassfit_decorated_def "LIBRARY ScriptHookV.dll\nEXPORTS\n")
set(BRASSFIT_SHV_ALTERNATE_NAMES)
foreach(alias IN LISTS brassfit_shv_aliases)
    string(REGEX REPLACE "^([A-Za-z0-9_]+) == ([^ ]+)$" "\\1;\\2" alias "${alias}")
    list(GET alias 0 plain)
    list(GET alias 1 decorated)
    string(APPEND brassfit_decorated_def "${decorated}\n")
    list(APPEND BRASSFIT_SHV_ALTERNATE_NAMES "/ALTERNATENAME:__imp_${plain}=__imp_${decorated}")
endforeach()
list(LENGTH brassfit_shv_aliases brassfit_shv_count)
if(NOT brassfit_shv_count EQUAL 8)
    message(FATAL_ERROR "scripthookv.def: expected the eight plain == decorated lines, found ${brassfit_shv_count}")
endif()
set(BRASSFIT_SHV_DECORATED_DEF ${CMAKE_CURRENT_BINARY_DIR}/ScriptHookV-decorated.def)
file(GENERATE OUTPUT ${BRASSFIT_SHV_DECORATED_DEF} CONTENT "${brassfit_decorated_def}")

# LLVM 14's llvm-lib reads no definition file, its llvm-dlltool does (the
# clang-cl toolchain file names it); Visual Studio's lib does.
function(brassfit_import_library def lib)
    if(BRASSFIT_DLLTOOL)
        set(command ${BRASSFIT_DLLTOOL} -m i386:x86-64 -d ${def} -l ${lib})
    else()
        set(command ${CMAKE_AR} /nologo /machine:x64 /def:${def} /out:${lib})
    endif()
    add_custom_command(OUTPUT ${lib} COMMAND ${command} DEPENDS ${def} COMMENT "Import library ${lib}")
endfunction()
set(BRASSFIT_SHV_IMPLIB ${CMAKE_CURRENT_BINARY_DIR}/ScriptHookV.lib)
set(BRASSFIT_KERNEL32_IMPLIB ${CMAKE_CURRENT_BINARY_DIR}/kernel32.lib)
brassfit_import_library(${BRASSFIT_SHV_DECORATED_DEF} ${BRASSFIT_SHV_IMPLIB})
brassfit_import_library(${PROJECT_SOURCE_DIR}/src/platform/kernel32.def ${BRASSFIT_KERNEL32_IMPLIB})
add_custom_target(brassfit_implibs DEPENDS ${BRASSFIT_SHV_IMPLIB} ${BRASSFIT_KERNEL32_IMPLIB})

# Compiled once; the DLL links these objects, and the DLL checks read them.
# /O2: for speed, as a release build is. /GS-: no security cookie, which lives in the runtime. /GR-
# and /EHs-c-: no RTTI and no exceptions, as in the MinGW build. /Zl: the
# objects name no default runtime library. /Brepro: no time stamps. memory.cpp
# is the DLL's memcpy and memset, so its loops must not become calls to
# them (/Oi-). clang-cl, which is run here, also turns warnings into errors,
# looks at no INCLUDE folders from the environment (only its own headers,
# of which the sources take <stdint.h> and <stddef.h>), and contracts no floating-point expression,
# like the other builds; Visual Studio's compiler shows its warnings.
add_library(brassfit_objects OBJECT ${BRASSFIT_PLUGIN_SOURCES})
target_compile_options(brassfit_objects PRIVATE /O2 /W4 /GS- /GR- /EHs-c- /Zl /Brepro)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(brassfit_objects PRIVATE /WX /X /clang:-ffp-contract=off)
endif()
set_source_files_properties(src/core/memory.cpp TARGET_DIRECTORY brassfit_objects PROPERTIES COMPILE_OPTIONS /Oi-)
# texts.cpp makes its block of texts at compile time, which takes more steps
# of constant evaluation than Visual Studio's compiler allows by default.
if(CMAKE_CXX_COMPILER_ID STREQUAL "MSVC")
    set_source_files_properties(src/words/texts.cpp TARGET_DIRECTORY brassfit_objects PROPERTIES
        COMPILE_OPTIONS /constexpr:steps10000000)
endif()
# No runtime library flag either (/MD, /MT): there is none to choose.
set_target_properties(brassfit_objects PROPERTIES MSVC_RUNTIME_LIBRARY "")

enable_language(RC)
configure_file(${PROJECT_SOURCE_DIR}/src/platform/version.rc.in ${CMAKE_CURRENT_BINARY_DIR}/version.rc @ONLY)
set(BRASSFIT_RESOURCES ${CMAKE_CURRENT_BINARY_DIR}/version.rc)

add_library(brassfit SHARED $<TARGET_OBJECTS:brassfit_objects> ${BRASSFIT_RESOURCES})
add_dependencies(brassfit brassfit_implibs)
set_target_properties(brassfit PROPERTIES PREFIX "" OUTPUT_NAME Brassfit SUFFIX ".asi")
# No runtime library and no start-up code: the image is the plugin's objects
# and its imports, and the loader calls the plugin's own DllMain first.
# /Brepro: a hash of the image where the link time would be, so one commit
# builds to the same bytes. No manifest. The link map shows the DLL checks
# what went in and where the entry is.
target_link_options(brassfit PRIVATE
    /NODEFAULTLIB
    /ENTRY:DllMain
    /Brepro
    /INCREMENTAL:NO
    /OPT:REF /OPT:ICF
    /MANIFEST:NO
    /DYNAMICBASE /NXCOMPAT /HIGHENTROPYVA
    /MAP:${CMAKE_CURRENT_BINARY_DIR}/Brassfit.map
    ${BRASSFIT_SHV_ALTERNATE_NAMES})
target_link_libraries(brassfit PRIVATE ${BRASSFIT_SHV_IMPLIB} ${BRASSFIT_KERNEL32_IMPLIB})

# The version as the DLL checks read it.
file(WRITE ${CMAKE_BINARY_DIR}/brassfit-version.txt "${PROJECT_VERSION}\n")
