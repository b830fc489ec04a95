# Cross build of the Windows DLL with clang-cl and lld-link: MSVC's
# command-line dialect and ABI, from Debian's LLVM 14 packages, with no
# Windows SDK and no MSVC runtime (the DLL needs neither).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(CMAKE_C_COMPILER clang-cl-14)
set(CMAKE_CXX_COMPILER clang-cl-14)
set(CMAKE_C_COMPILER_TARGET x86_64-pc-windows-msvc)
set(CMAKE_CXX_COMPILER_TARGET x86_64-pc-windows-msvc)
set(CMAKE_LINKER lld-link-14)
set(CMAKE_RC_COMPILER llvm-rc-14)
set(CMAKE_AR llvm-lib-14)
# Makes the import libraries from the project's definition files.
set(BRASSFIT_DLLTOOL llvm-dlltool-14)
# With no runtime libraries to link against, CMake's compiler checks build
# static libraries instead of programs.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
