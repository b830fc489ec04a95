// The one seam between the plugin and everything outside it: the eight
// ScriptHookV functions and the nine Windows calls. The plugin's sources
// include nothing from the platform but this file. On Windows these are real
// imports (ScriptHookV.dll through our own import library, KERNEL32 for the
// rest); in the simulated host the same names are defined by the host
// program and bound when the plugin is loaded as a shared object.
#pragma once

#include <stdint.h>

#if defined(_WIN32)
#define BRASSFIT_IMPORT __declspec(dllimport)
#define BRASSFIT_WINAPI __stdcall
#else
#define BRASSFIT_IMPORT
#define BRASSFIT_WINAPI
#endif

// A module handle as the loader hands it to DllMain.
using ModuleHandle = void*;
// The script the host resumes once per frame.
using ScriptFunction = void (*)();
// Key code, repeat count, scan code, extended, alt held, was down, released.
using KeyboardHandler = void (*)(uint32_t, uint16_t, uint8_t, int32_t, int32_t, int32_t, int32_t);
// An open file, as CreateFileW answers it.
using FileHandle = void*;

// CreateFileW's arguments for a file written from its start, that others may
// read while it is open, and its answer when the file could not be opened.
constexpr uint32_t GenericWrite = 0x40000000;
constexpr uint32_t FileShareRead = 0x00000001;
constexpr uint32_t CreateAlways = 2;  // made anew, replacing any file of that name
constexpr uint32_t FileAttributeNormal = 0x00000080;
constexpr uintptr_t InvalidHandleValue = ~static_cast<uintptr_t>(0);
// GetLastError's answer after CreateDirectoryW for a name that is there already.
constexpr uint32_t ErrorAlreadyExists = 183;
// Windows' longest path, in UTF-16 code units with its NUL.
constexpr uint32_t MaxPath = 260;

extern "C" {

// ScriptHookV. The DLL imports these under their decorated names; the
// import library maps the plain names onto them.
BRASSFIT_IMPORT void scriptRegister(ModuleHandle module, ScriptFunction script);
BRASSFIT_IMPORT void scriptUnregister(ScriptFunction script);
BRASSFIT_IMPORT void keyboardHandlerRegister(KeyboardHandler handler);
BRASSFIT_IMPORT void keyboardHandlerUnregister(KeyboardHandler handler);
BRASSFIT_IMPORT void scriptWait(uint32_t milliseconds);
BRASSFIT_IMPORT void nativeInit(uint64_t hash);
BRASSFIT_IMPORT void nativePush64(uint64_t slot);
BRASSFIT_IMPORT uint64_t* nativeCall();

// KERNEL32. GetTickCount is the plugin's only clock.
BRASSFIT_IMPORT uint32_t BRASSFIT_WINAPI GetTickCount();
BRASSFIT_IMPORT uint32_t BRASSFIT_WINAPI GetPrivateProfileIntA(const char* section, const char* key,
                                                               int32_t defaultValue, const char* fileName);
BRASSFIT_IMPORT int32_t BRASSFIT_WINAPI WritePrivateProfileStringA(const char* section, const char* key,
                                                                   const char* value, const char* fileName);
// The log file: made at load, written in the frames, closed at unload. A
// write answers non-zero on success, and says how many bytes it wrote. Names
// are UTF-16, so a user folder in any script can be named.
BRASSFIT_IMPORT FileHandle BRASSFIT_WINAPI CreateFileW(const char16_t* fileName, uint32_t access, uint32_t shareMode,
                                                       void* security, uint32_t disposition, uint32_t flags,
                                                       FileHandle templateFile);
BRASSFIT_IMPORT int32_t BRASSFIT_WINAPI WriteFile(FileHandle file, const void* bytes, uint32_t count, uint32_t* written,
                                                  void* overlapped);
BRASSFIT_IMPORT int32_t BRASSFIT_WINAPI CloseHandle(FileHandle file);
// Where the log goes when the game's folder refuses it: the local application
// data. The variable's length without its NUL when it fits in size, else the
// size it needs with its NUL; 0 when it is missing or empty.
BRASSFIT_IMPORT uint32_t BRASSFIT_WINAPI GetEnvironmentVariableW(const char16_t* name, char16_t* buffer, uint32_t size);
// Non-zero when the folder was made; 0 otherwise, also for one that is there already.
BRASSFIT_IMPORT int32_t BRASSFIT_WINAPI CreateDirectoryW(const char16_t* path, void* security);
// Why the last call that failed did, as the system numbers it.
BRASSFIT_IMPORT uint32_t BRASSFIT_WINAPI GetLastError();

}  // extern "C"

// The DLL's entry point, which the loader calls; the simulated host looks it up by name.
#if defined(_WIN32)
extern "C" int32_t BRASSFIT_WINAPI DllMain(ModuleHandle module, uint32_t reason, void* reserved);
#else
extern "C" __attribute__((visibility("default"))) int32_t DllMain(ModuleHandle module, uint32_t reason, void* reserved);
#endif
